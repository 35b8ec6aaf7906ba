#include "game/windows/window_common.h"

#include "engine/ui/image.h"
#include "framework/ui/screen/adaptive_bangs.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/audio_control.h"
#include "game/play/audio_define.h"
#include "game/play/level_control.h"
#include "game/play/window_opener.h"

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
    auto* band = bangs->object().get<eng::RectTransform>();
    float h = band ? band->rect().height : 0.0f;
    imgTop->setAnchoredPosition({0, -64 - h});
}

void BackToStartMenu() {
    CloseWindow("mainLevelPlayUI");
    OpenWindow("orignalStartUI");
}

}  // namespace game::MainMenu
