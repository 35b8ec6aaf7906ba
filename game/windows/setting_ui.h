// settingUI: the settings popup: sound, music and vibration switches, the SDK's policy pages,
// and by opener restart and back-to-menu (over a level) or share and feedback (start menu).
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_ui.h"

namespace game::MainMenu {

class settingUI : public gf::BaseUI {
public:
    settingUI() {
        UINode = gf::EUINode::UITip;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void OpenLater() override;
    void CloseBefore() override;
    void Dispose() override;

    void DrawSwitches();
    void OnSoundClick();
    void OnMusicClick();
    void OnVibrationClick();
    void OnCloseClick();
    void OnBackToMainClick();
    void OnRestartClick();
    void OnMoreClick();
    void OnShareClick();
    void OnFeedbackClick();
    void OnPolicyClick();
    void OnUserProtocolClick();
    void OnGdprClick();

    // Outlets.
    eng::Button *sound = nullptr, *music = nullptr, *virbe = nullptr, *close = nullptr,
                *backToMain = nullptr, *reStart = nullptr, *policy2 = nullptr,
                *userProto2 = nullptr, *GDPR = nullptr, *moreChooseButton = nullptr,
                *feedbackButton = nullptr, *shareButton = nullptr;
    eng::Image *SoundOn = nullptr, *MusicOn = nullptr, *VirbeOn = nullptr;

private:
    void Bind();
    bool bound_ = false;
};

}  // namespace game::MainMenu
