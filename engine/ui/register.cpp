/*
 * Adds the UI's component types to the given registry, one call per type, and keeps no state of
 * its own. A new UI component needs its own line here to be registered along with the others.
 */
#include "engine/core/registry.h"
#include "engine/ui/ui.h"

namespace eng {

void registerUiComponents(ComponentRegistry& r) {
    r.add<RectTransform>();
    r.add<Canvas>();
    r.add<CanvasScaler>();
    r.add<CanvasGroup>();
    r.add<AspectRatioFitter>();
    r.add<SizeFitter>();
    r.add<ColumnLayout>();
    r.add<RowLayout>();
    r.add<Image>();
    r.add<RawImage>();
    r.add<Text>();
    r.add<Shadow>();
    r.add<Outline>();
    r.add<Mask>();
    r.add<RectClip>();
    r.add<GraphicRaycaster>();
    r.add<EventSystem>();
    r.add<Button>();
    r.add<Toggle>();
    r.add<ToggleGroup>();
    r.add<Slider>();
    r.add<Scrollbar>();
    r.add<ScrollView>();
    r.add<InputField>();
    r.add<Dropdown>();
    r.add<UiDemo>();
}

}  // namespace eng
