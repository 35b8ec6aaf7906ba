// Small helpers of the level popups: texts from the language table, and buttons bound through a
// weak reference to the window, so a tap that arrives after the window went away does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/extension/ui_extension.h"

namespace game::MainMenu {

// The key's text in the current language with {0} filled; the key itself without a language
// module.
template <class A>
std::string FormatText(const std::string& key, const A& arg) {
    gf::LangModule* lang = gf::GameFrameEntry::HaveModule<gf::LangModule>();
    return lang ? lang->GetFormat(key, arg) : key;
}

template <class A>
void SetFormatText(eng::Text* text, const std::string& key, const A& arg) {
    if (text) text->setText(FormatText(key, arg));
}

template <class W>
void BindButton(eng::Button* button, W* self, void (W::*method)()) {
    if (!button) return;
    std::weak_ptr<W> weak = std::static_pointer_cast<W>(self->shared_from_this());
    gf::UIExtension::AddClick(button, [weak, method] {
        if (auto w = weak.lock(); w && !w->m_isDispose) ((*w).*method)();
    });
}

}  // namespace game::MainMenu
