/*
 * Edits a line of UTF-8 text as code points: the text is decoded, changed at the caret and encoded
 * again. Activation starts the platform's text input; while focused, onUpdateSelected() applies
 * typed characters and keys, and deactivation stops the input and reports the end of the edit.
 * refresh() is the one place that pushes state to the text component and the placeholder. The
 * caret index has to stay between 0 and the number of code points, since it is used directly as an
 * insert position.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/input.h"
#include "engine/text/text.h"

namespace eng {

void InputField::fields(Fields& f) {
    Selectable::fields(f);
    f.field("textComponent", textComponent);
    f.field("placeholder", placeholder);
    // Loading writes the text directly, past the limit and the change signal; start() then shows
    // it.
    f.field("text", text_);
    f.field("characterLimit", characterLimit);
    f.field("contentType", contentType);
    f.field("readOnly", readOnly);
    f.field("caretBlinkRate", caretBlinkRate);
}

bool InputField::accepts(char32_t c) const {
    // Drops control characters such as tab and newline. Backspace, Delete and Return are handled
    // as key events instead.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (c >= U'0' && c <= U'9') || c == U'-';
        case ContentType::DecimalNumber:
            return (c >= U'0' && c <= U'9') || c == U'-' || c == U'.';
        case ContentType::Alphanumeric:
            return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        default:
            return true;
    }
}

void InputField::set(std::string t, bool notify) {
    std::u32string cps = decodeUtf8(t);
    // The limit counts code points, not bytes, so a cut can't split a multi-byte character.
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit)
        cps.resize(static_cast<std::size_t>(characterLimit));
    std::string clean = encodeUtf8(cps);
    // Compared after the cut, so text that differs only beyond the limit raises no signal. It also
    // ends the recursion when a listener sets the same text again.
    if (clean == text_) return;
    text_ = std::move(clean);
    caret_ = std::min(caret_, static_cast<int>(cps.size()));
    // Unfocused, the caret goes to the end; focused, it stays where it was unless the text became
    // shorter.
    if (!focused_) caret_ = static_cast<int>(cps.size());
    refresh();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::refresh() {
    std::u32string cps = decodeUtf8(text_);
    // One star per code point, so the caret index fits the masked text too.
    std::u32string shown =
        contentType == ContentType::Password ? std::u32string(cps.size(), U'*') : cps;
    // The caret shows for the first half of each blink period: at a rate of 0.85 that is about
    // 0.59 of 1.18 seconds. A rate of zero or less keeps it on.
    bool caretOn =
        focused_ && (caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.f) < 0.5f);
    // The caret is a character in the shown copy only; text_ never receives it.
    if (caretOn) shown.insert(std::min(shown.size(), static_cast<std::size_t>(caret_)), 1, U'|');
    if (Text* t = textComponent.get()) {
        t->settings().richText = false;  // typed angle brackets are text
        t->setText(encodeUtf8(shown));
        // setText() does nothing for an unchanged string, so the settings change needs its own
        // mark.
        t->setVerticesDirty();
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty() && !focused_);
}

void InputField::activateInputField() {
    // A click and a selection can both arrive here; the second call must not reset the caret and
    // blink.
    if (focused_ || readOnly || !isInteractable()) return;
    focused_ = true;
    blink_ = 0;
    caret_ = static_cast<int>(codePointCount(text_));
    if (Input* in = input()) in->startTextInput();
    refresh();
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before the signal, so a listener that deactivates again returns at once and
    // onEndEdit fires once per edit.
    focused_ = false;
    if (Input* in = input()) in->stopTextInput();
    refresh();
    onEndEdit.invoke(text_);
}

void InputField::onPointerClick(PointerEvent& e) {
    if (e.button == InputButton::Left) activateInputField();
}

void InputField::onSelect(BaseEventData& e) {
    Selectable::onSelect(e);
    activateInputField();
}

void InputField::onDeselect(BaseEventData& e) {
    deactivateInputField();
    Selectable::onDeselect(e);
}

void InputField::onSubmit(BaseEventData& e) {
    e.use();
    if (focused_)
        deactivateInputField();
    else
        activateInputField();
}

void InputField::onUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    Input* in = input();
    if (!in) return;
    // Edits collect in this local copy, and text_ changes once at the end, so several keys in a
    // frame raise one signal.
    std::u32string cps = decodeUtf8(text_);
    bool changed = false;
    for (char32_t c : decodeUtf8(in->inputString())) {
        if (!accepts(c) || (characterLimit > 0 && static_cast<int>(cps.size()) >= characterLimit))
            continue;
        cps.insert(static_cast<std::size_t>(caret_), 1, c);
        ++caret_;
        changed = true;
    }
    for (auto [code, down] : in->keyEvents()) {
        if (!down) continue;
        if (code == key::Backspace && caret_ > 0) {
            // The caret steps back first and then erases: at 3 in "abcd" it removes "c" and ends
            // at 2.
            cps.erase(static_cast<std::size_t>(--caret_), 1);
            changed = true;
        } else if (code == key::Delete && caret_ < static_cast<int>(cps.size())) {
            cps.erase(static_cast<std::size_t>(caret_), 1);
            changed = true;
        } else if (code == key::Left) {
            caret_ = std::max(0, caret_ - 1);
        } else if (code == key::Right) {
            caret_ = std::min(static_cast<int>(cps.size()), caret_ + 1);
        } else if (code == key::Home) {
            caret_ = 0;
        } else if (code == key::End) {
            caret_ = static_cast<int>(cps.size());
        } else if (code == key::Return || code == key::Escape) {
            e.use();
            // Pending edits are stored before deactivating, because onEndEdit passes on text_.
            // Later keys of this frame are dropped.
            if (changed) {
                text_ = encodeUtf8(cps);
                onValueChanged.invoke(text_);
                changed = false;
            }
            deactivateInputField();
            return;
        }
    }
    if (changed) {
        text_ = encodeUtf8(cps);
        onValueChanged.invoke(text_);
    }
    // Runs without a text change too, since the caret may have moved, and after the signal, so
    // text set by a listener is what shows.
    refresh();
}

void InputField::update() {
    Selectable::update();
    if (!focused_) return;
    blink_ += time().unscaledDeltaTime;
    refresh();
}

}  // namespace eng
