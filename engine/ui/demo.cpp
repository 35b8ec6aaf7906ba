/*
 * Finds the window's controls by path at start and hooks listeners that copy each control's state
 * into a label or ring. A missing control skips its binding, while a missing label only drops that
 * output. The listeners keep the raw pointers found here and do not look them up again.
 */
#include "engine/ui/demo.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace eng {

namespace {
// Warns and returns null both when no object lies at path and when the object has no T.
template <class T>
T* at(Object& root, std::string_view path) {
    Object* o = root.find(path);
    T* c = o ? o->get<T>() : nullptr;
    if (!c) log::warning("UiDemo: no ", T::kTypeName, " at ", path);
    return c;
}
}  // namespace

void UiDemo::start() {
    Object& root = object();
    auto* count = at<Text>(root, "Panel/ClickCount");
    if (auto* ok = at<Button>(root, "Panel/OkButton"))
        ok->onClick.addListener([this, count] {
            ++clicks_;
            if (count) count->setText("点击 " + std::to_string(clicks_) + " 次");
        });
    auto* sweet = at<Text>(root, "Panel/SweetLabel");
    auto* ring = at<Image>(root, "Panel/Ring/RingFill");
    if (auto* slider = at<Slider>(root, "Panel/Sweetness")) {
        auto show = [sweet, ring, slider](float v) {
            // The cast drops the fraction, so 49.9 shows as 49.
            if (sweet) sweet->setText("甜度 " + std::to_string(static_cast<int>(v)) + "%");
            if (ring) ring->setFillAmount(slider->normalizedValue());
        };
        slider->onValueChanged.addListener(show);
        // Called once directly, so label and ring match the slider's starting value before any
        // change.
        show(slider->value());
    }
    auto* greeting = at<Text>(root, "Panel/Greeting");
    if (auto* field = at<InputField>(root, "Panel/NameField"))
        field->onValueChanged.addListener([greeting](const std::string& name) {
            if (greeting) greeting->setText(name.empty() ? "你好!" : "你好, " + name + "!");
        });
    auto* chosen = at<Text>(root, "Panel/FlavourLabel");
    if (auto* flavour = at<Dropdown>(root, "Panel/Flavour"))
        flavour->onValueChanged.addListener([chosen, flavour](int v) {
            if (chosen)
                chosen->setText("已选: " + flavour->options[static_cast<std::size_t>(v)].text);
        });
}

}  // namespace eng
