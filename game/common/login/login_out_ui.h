// LoginOutUI: the window in which the player removes the game account. Page 0 is a notice with
// a 15-second countdown and an agreement toggle; the logout button shows only once the
// countdown is over and the toggle is on. Pages 1 and 2 confirm; the confirm callback sends the
// removal and a loading mask covers the window until LoginOutComplete shows page 3 (removed)
// or page 4 (failed). Every cancel hides the window; the next Show starts again at page 0.
//
//   eng::Object* w = game::login::LoginOutUI::Make(nullptr);   // built-in "LogoutUIV"/"LogoutUIH"
//   w->get<game::login::LoginOutUI>()->Show([] { sendRemoval(); });
//
// The template carries a UIOutlet naming its parts; a missing one is logged and its part is
// left out, the rest of the window still works. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/kernel/core/resource_collection.h"

namespace eng {
class Text;
class Toggle;
}  // namespace eng

namespace game::login {

class LoginOutUI : public eng::Component {
    ENG_COMPONENT(LoginOutUI)
public:
    static constexpr float kCountDownSeconds = 15;
    static constexpr int kPageCount = 5;

    // An instance of the logout window: the domain group's template of the collection (read
    // from the built-in record "ResourceCollection" when null), else the built-in one for the
    // screen's orientation; the component is added when the template lacks it.
    static eng::Object* Make(const gf::ResourceCollection* collection);

    void Show(std::function<void()> onConfirm);
    void LoginOutComplete(bool ok);

    // What is on screen: the page shown (-1 none), the mask, the countdown and the button.
    int ShownPage() const;
    bool LoadingShown() const;
    bool CountDownShown() const;
    bool LogoutButtonShown() const;
    std::string TimerText() const;
    eng::Object* Outlet(const std::string& name) const;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void ShowPage(int page);
    void RefreshLogoutButton();
    void Bind(const char* name, std::function<void()> action);
    void Hide();
    eng::Object* FindOutlet(const std::string& name) const;
    template <class T>
    T* FindOutletComponent(const std::string& name) const;

    std::map<std::string, eng::Ref<eng::Object>> m_Outlets;
    eng::Ref<eng::Object> m_Pages[kPageCount];
    eng::Ref<eng::Object> m_Loading;
    eng::Ref<eng::Object> m_TipsGroup;
    eng::Ref<eng::Toggle> m_AgreeToggle;
    eng::Ref<eng::Object> m_TimerGroup;
    eng::Ref<eng::Text> m_TimerText;
    eng::Ref<eng::Object> m_LogoutButton;
    bool m_IsCounting = false;
    float m_CountDown = 0;
    bool m_CountDownOver = false;
    int m_ShownSeconds = -1;
    std::string m_Text;  // the countdown's text, read when the window is shown
    std::function<void()> m_OnConfirm;
};

}  // namespace game::login
