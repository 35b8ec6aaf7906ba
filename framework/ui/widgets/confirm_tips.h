// ConfirmTips: the framework's own message box (a text with two buttons, or one reconnect
// button) and its blocking loading mask, apart from the window list. Both come from the built-in
// templates "UI/ConfirmUI" and "UI/LoadingUI" on first use and live on the UIStory layer.
//
//   gf::ConfirmTips::ShowConfirm("有未完成的订单", [] { resume(); }, [] { drop(); });  // 确认 /
//   取消 gf::ConfirmTips::ShowConfirm(text, gf::GameFrameLangKey::Login_Reconnect, [] { retry();
//   }); gf::ConfirmTips::ShowLoadingUI();  ...  gf::ConfirmTips::CloseLoadingUI();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/media/lang/game_frame_lang.h"

namespace gf {

// Names of the shared sprite atlases.
struct UIAtlas {
    static constexpr std::string_view PublickIcon = "PublickIcon";
    static constexpr std::string_view PublickBg = "PublickBK";
    static constexpr std::string_view ItemIcon = "ItemIcon";
};

class ConfirmTips {
public:
    using Callback = std::function<void()>;

    // Two buttons labelled with the framework texts True and Fasle.
    static void ShowConfirm(const std::string& content, Callback onTrue, Callback onFalse);
    // Two buttons labelled with the language texts of two keys.
    static void ShowConfirm(const std::string& content, Callback onTrue, const std::string& trueKey,
                            const std::string& falseKey, Callback onFalse);
    // Two buttons labelled with two framework texts.
    static void ShowConfirm(const std::string& content, Callback onTrue, GameFrameLangKey trueKey,
                            GameFrameLangKey falseKey, Callback onFalse);
    // The reconnect button alone, labelled with the language text of key.
    static void ShowConfirm(const std::string& content, const std::string& key,
                            Callback onReconnect);
    // The reconnect button alone, labelled with a framework text.
    static void ShowConfirm(const std::string& content, GameFrameLangKey key, Callback onReconnect);

    static void CloseConfirm();
    static void ShowLoadingUI();
    static void CloseLoadingUI();

    // For inspection: the dialog, the mask, the buttons found (btnTrue, btnFalse, btnReconnect).
    static eng::Object* ConfirmObject();
    static eng::Object* LoadingObject();
    static std::vector<eng::Button*> Buttons();
    static eng::Text* ContentText();
    // Forgets the dialog and the mask (their objects go with the canvas).
    static void Reset();

private:
    ConfirmTips() = default;
    static ConfirmTips& Instance();
    void CreateConfirm();
    void ShowTwo(const std::string& content, Callback onTrue, const std::string& trueLabel,
                 const std::string& falseLabel, Callback onFalse);
    void ShowOne(const std::string& content, const std::string& label, Callback onReconnect);
    void Label(std::size_t index, const std::string& label);
    void Click(Callback ConfirmTips::*which);

    eng::Ref<eng::Object> confirmUI;
    eng::Ref<eng::Text> contentText;
    Callback onTrue, onFalse, onReconnect;
    std::vector<eng::Ref<eng::Button>> buttons;
    eng::Ref<eng::Object> loadingUI;
    int shows_ = 0;  // how often the dialog was shown, to tell a re-show inside a click
};

}  // namespace gf
