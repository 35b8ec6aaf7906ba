#include "game/windows/window_common.h"

#include "engine/ui/image.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/ui/screen/adaptive_bangs.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/level/level_control.h"
#include "game/play/shared/window_opener.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"

namespace game::MainMenu {

void PlayClick() {
    AudioControl::I().PlayAudio(AudioDefine::click);
}

void SetText(eng::Object* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->get<eng::Text>()) t->setText(text);
}

void SetActive(eng::Object* object, bool active) {
    if (object) object->setActive(active);
}

void PlaceTopForNotch(eng::RectTransform* imgTop) {
    eng::RectTransform* root = LevelControl::I().UIRoot();
    if (!imgTop || !root) return;
    auto* bangs = root->object().get<gf::AdaptiveBangs>();
    if (!bangs || !bangs->IsNeedAdaptiveBangs || bangs->IsDoubleEnded) return;
    // The bar moves by the notch's margin, and only where the screen has one; the adaptor's
    // own rectangle is the whole UI root, far too tall to move by.
    if (!gf::AppSetting::IsBangs) return;
    imgTop->setAnchoredPosition({0, -64 - gf::AppSetting::BangsPixel});
}

void BackToStartMenu() {
    CloseWindow("mainLevelPlayUI");
    OpenWindow("orignalStartUI");
}

}  // namespace game::MainMenu
