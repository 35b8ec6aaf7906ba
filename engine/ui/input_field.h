// Input field: text typed through SDL text input while selected, with a caret and a
// placeholder shown while empty. Return ends the edit; Escape ends it keeping the text.
#pragma once

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"

namespace eng {

enum class ContentType {
    Standard = 0,
    IntegerNumber = 1,
    DecimalNumber = 2,
    Alphanumeric = 3,
    Password = 4
};

class InputField : public Selectable,
                   public PointerClickHandler,
                   public UpdateSelectedHandler,
                   public SubmitHandler {
    ENG_COMPONENT(InputField)
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0: none
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;
    Signal<std::string> onValueChanged, onEndEdit;
    void fields(Fields& f) override;

    const std::string& text() const { return text_; }
    void setText(std::string t) { set(std::move(t), true); }
    void setTextWithoutNotify(std::string t) { set(std::move(t), false); }
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void activateInputField();
    void deactivateInputField();

    void onPointerClick(PointerEvent& e) override;
    void onUpdateSelected(BaseEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;

protected:
    void start() override { refresh(); }
    void update() override;

private:
    void set(std::string t, bool notify);
    bool accepts(char32_t c) const;
    void refresh();
    std::string text_;
    bool focused_ = false;
    int caret_ = 0;  // code points
    float blink_ = 0;
};

}  // namespace eng
