// BaseUI: a window. It names its layer, its open and close animations and whether the shared
// loading mask shows while its template loads; the window module opens and closes it.
//
//   namespace game::MainMenu {
//   class settingUI : public gf::BaseUI {          // template "UI/MainMenu/settingUI"
//   public:
//       settingUI() { UINode = gf::EUINode::UIPopup; OpenAnim = gf::EUIAnim::ScaleIn; }
//       void InitializeComponent() override { close = Get<eng::Button>("btnClose"); }
//   };
//   }
//   ui.Show<game::MainMenu::settingUI>(gf::Args::Of(3));
//
// Open: StartOpen -> showLoading -> (template, two frames) -> bind and creation hooks -> window
// canvas -> closeLoading -> Refresh -> open animation -> OpenLater -> "OpenUI".
// Close: CloseBefore -> close animation -> end of frame -> hide, destroy, Dispose -> end of
// frame -> template released -> "CloseUI".
#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "framework/kernel/core/args.h"
#include "framework/ui/window/ui_loader.h"
#include "framework/ui/window/ui_object.h"
#include "framework/ui/window/ui_types.h"

namespace gf {

class BaseUI : public UIObject, public std::enable_shared_from_this<BaseUI> {
public:
    EUINode UINode = EUINode::UIWindow;
    Args _args;
    EUIAnim OpenAnim = EUIAnim::None;
    EUIAnim CloseAnim = EUIAnim::None;
    bool EnableLoading = false;
    bool ShowTop = true;
    std::function<void()> CloseAction;
    std::shared_ptr<UITemplate> resourcesInfo;
    int windowIndex = 0;

    // Waits until the window is bound or disposed.
    virtual eng::Routine AwaitIEnumerator();
    eng::Task<> Await();
    virtual eng::Routine OpenAnimCustomize() { co_return; }
    virtual void showLoading();
    virtual void OpenLater() {}
    virtual void CloseBefore() {}
    virtual eng::Routine CloseAnimCustomize() { co_return; }
    // The last part of the class's namespace + "/" + the class name ("MainMenu/settingUI").
    virtual std::string UIPath() const;
    virtual void CloseSelf();
    virtual void closeLoading();
    virtual void Refresh() {}
    void VisibleBefore(bool) override {}
    void Dispose() override;

    // The class's simple name: the window's key in the window module.
    std::string Name() const;

    // The first argument that is a T, or T's default.
    template <class T>
    T GetArg() const {
        for (const auto& v : _args.Values())
            if (const T* t = std::any_cast<T>(&v)) return *t;
        return T{};
    }
    // Argument index as a T (another type raises GameFrameException), or T's default.
    template <class T>
    T GetArg(int index) const {
        if (index < 0) return T{};
        return _args.Get<T>(static_cast<std::size_t>(index)).value_or(T{});
    }

    // Called by the window module.
    void StartOpen(Args args);
    void OnWindowLoaded(eng::Ref<eng::Object> object, std::shared_ptr<UITemplate> record);
    void CloseAsync();
    void CloseImmediately();

    // Whether the close sequence has begun.
    bool IsClosing() const { return closing_; }

private:
    static eng::Routine OpenSequence(std::shared_ptr<BaseUI> self);
    static eng::Routine CloseSequence(std::shared_ptr<BaseUI> self);
    // OpenLater and "OpenUI", once per opening: after the open animation, or first thing when
    // the window closes before its open animation ended, so every opening's hooks run in order.
    void FinishOpen();
    // The template goes back once: at once when it has arrived, else when it arrives.
    void ReleaseTemplate();
    // A template that arrived but could not be bound: nothing of the window stays open.
    void FailOpen(eng::Ref<eng::Object> object, const std::string& error);
    std::string TemplatePath() const { return "UI/" + UIPath() + ".prefab"; }

    bool closing_ = false;
    bool opening_ = false;
    bool templateArrived_ = false;
    bool releaseWanted_ = false;
    bool released_ = false;
};

}  // namespace gf
