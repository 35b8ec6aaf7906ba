/*
 * Looks up the key's framework text and writes it into the text component on the same object,
 * found once and then cached.
 */
#include "framework/ui/widgets/gf_ui_lang_text.h"

#include "engine/core/object.h"
#include "framework/media/lang/game_frame_lang.h"

namespace gf {

eng::Text* GFUILangText::Target() {
    if (!text_) text_ = eng::Ref<eng::Text>(object().get<eng::Text>());
    return text_.get();
}

void GFUILangText::start() {
    Target();
    SetValue(GameFrameLang::Get(key_));
}

void GFUILangText::Refresh() {
    SetValue(GameFrameLang::Get(key_));
}

void GFUILangText::SetKey(const std::string& key) {
    if (key == key_) return;
    key_ = key;
    std::string value = GameFrameLang::Get(key_);
    // Uses the cached reference, not Target(): while that is empty only the key changes, and
    // start() writes the text.
    if (text_) text_->setText(value);
}

std::string GFUILangText::Value() {
    return text_ ? text_->text() : std::string();
}

void GFUILangText::SetValue(const std::string& value) {
    if (auto* t = Target()) t->setText(value);
}

}  // namespace gf
