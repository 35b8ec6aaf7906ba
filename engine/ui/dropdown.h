// Dropdown: a caption showing the chosen option; a tap opens a list of the options drawn above
// everything (with a blocker behind it that closes the list on a tap outside).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"

namespace eng {

struct OptionData {
    std::string text;
    AssetRef<Sprite> image;
    void fields(Fields& f) {
        f.field("text", text);
        f.field("image", image);
    }
};

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler {
    ENG_COMPONENT(Dropdown)
public:
    Ref<RectTransform> templateRect;  // an inactive list look: its height and its image
    Ref<Text> captionText, itemText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    float itemHeight = 60;
    Signal<int> onValueChanged;
    void fields(Fields& f) override;

    int value() const { return value_; }
    void setValue(int v) { set(v, true); }
    void setValueWithoutNotify(int v) { set(v, false); }
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();
    void refreshShownValue();
    void show();
    void hide();
    bool expanded() const { return list_.get() != nullptr; }
    Object* list() const { return list_.get(); }

    void onPointerClick(PointerEvent& e) override;
    void onSubmit(BaseEventData& e) override;

protected:
    void start() override { refreshShownValue(); }
    void onDisable() override;

private:
    void set(int v, bool notify);
    int value_ = 0;
    Ref<Object> list_, blocker_;
};

}  // namespace eng
