// What the game's windows share: the click sound, button binding through a weak reference to the
// window (a tap after the window went away does nothing), the texts of the language module, and
// the top bar's place below a screen notch.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/extension/ui_extension.h"

namespace game::MainMenu {

void PlayClick();

// action runs with the window while it is alive.
template <class W>
std::function<void()> WeakCall(W* self, void (W::*method)()) {
    std::weak_ptr<W> weak = std::static_pointer_cast<W>(self->shared_from_this());
    return [weak, method] {
        if (auto w = weak.lock(); w && !w->m_isDispose) ((*w).*method)();
    };
}
template <class W>
void BindClick(eng::Button* button, W* self, void (W::*method)()) {
    if (button) gf::UIExtension::AddClick(button, WeakCall(self, method));
}
template <class W>
void BindTap(eng::Object* object, W* self, void (W::*method)()) {
    if (object) gf::UIExtension::AddClick(object, WeakCall(self, method));
}

inline gf::LangModule* Lang() {
    return gf::GameFrameEntry::HaveModule<gf::LangModule>();
}
inline std::string Text(const std::string& key) {
    gf::LangModule* lang = Lang();
    return lang ? lang->Get(key) : key;
}
template <class... A>
std::string Format(const std::string& key, const A&... args) {
    gf::LangModule* lang = Lang();
    return lang ? lang->GetFormat(key, args...) : key;
}

void SetText(eng::Object* object, const std::string& text);
void SetActive(eng::Object* object, bool active);
// The top bar goes below a single-ended notch of the UI root.
void PlaceTopForNotch(eng::RectTransform* imgTop);
// The window of the level-play layer closes and the start menu opens.
void BackToStartMenu();

}  // namespace game::MainMenu
