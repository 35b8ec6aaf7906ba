/*
 * Holds an index into options, mirrors it in the caption, and builds the open list afresh on each
 * show. The list hangs under the dropdown and its blocker under the root canvas; hide destroys
 * both, and a live list_ is what counts as expanded. Tapping an item goes through setValue and
 * then hide, while tapping the blocker only hides.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

void Dropdown::fields(Fields& f) {
    Selectable::fields(f);
    f.field("template", templateRect);
    f.field("captionText", captionText);
    f.field("itemText", itemText);
    f.field("captionImage", captionImage);
    f.field("options", options);
    f.field("value", value_);
    f.field("itemHeight", itemHeight);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    // Goes back to 0 without invoking onValueChanged.
    value_ = 0;
    refreshShownValue();
}

void Dropdown::set(int v, bool notify) {
    // With 3 options, 7 becomes 2 and -1 becomes 0. The empty case is split off because std::clamp
    // needs its upper bound to be no lower than its lower one.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Choosing the current value again sends no signal.
    if (v == value_) return;
    value_ = v;
    refreshShownValue();
    if (notify) onValueChanged.invoke(value_);
}

void Dropdown::refreshShownValue() {
    // The index is checked here because value_ can come straight from fields and options can be
    // changed from outside; out of range shows an empty caption and no image.
    const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options.size())
                              ? &options[static_cast<std::size_t>(value_)]
                              : nullptr;
    if (Text* t = captionText.get()) t->setText(o ? o->text : "");
    if (Image* img = captionImage.get()) {
        img->setSprite(o ? o->image.shared() : nullptr);
        img->setEnabled(o && o->image.asset);
    }
}

namespace {
Object& overlayChild(const std::string& name, Object* parent, int order) {
    Object& o = *Object::create(name, parent).get();
    auto& c = o.add<Canvas>();
    c.overrideSorting = true;
    c.sortingOrder = order;
    // A raycaster reports only graphics of its own canvas, so each overlay canvas gets one.
    o.add<GraphicRaycaster>();
    return o;
}
}  // namespace

void Dropdown::show() {
    if (expanded() || !isInteractable()) return;
    Canvas* canvas = object().getInParent<Canvas>();
    if (!canvas) return;
    Canvas* root = canvas->rootCanvas();
    // Behind the list: a clear full-screen blocker that closes it.
    Object& blocker = overlayChild("Blocker", &root->object(), 29999);
    blocker.getOrAdd<RectTransform>().stretch();
    blocker.add<Image>().setColor(Color::clear());
    blocker.add<Button>().onClick.addListener([this] { hide(); });
    blocker_ = Ref<Object>(&blocker);

    Object& list = overlayChild("Dropdown List", &object(), 30000);
    auto& rt = list.getOrAdd<RectTransform>();
    // Three options at 60 give 180. Anchored to the bottom edge with a top pivot, the list hangs
    // below the dropdown at its width.
    float height = itemHeight * static_cast<float>(options.size());
    rt.setAnchors({0, 0}, {1, 0});
    rt.setPivot({0.5f, 1});
    rt.setSizeDelta({0, height});
    rt.setAnchoredPosition({});
    auto& bg = list.add<Image>();
    if (RectTransform* t = templateRect.get())
        if (auto* timg = t->object().get<Image>()) {
            bg.setSprite(timg->spriteShared());
            bg.type = timg->type;
            bg.setColor(timg->color());
        }
    for (std::size_t i = 0; i < options.size(); ++i) {
        Object& item =
            *Object::create("Item " + std::to_string(i) + ": " + options[i].text, &list).get();
        auto& irt = item.getOrAdd<RectTransform>();
        irt.setAnchors({0, 1}, {1, 1});
        irt.setPivot({0.5f, 1});
        irt.setSizeDelta({0, itemHeight});
        // Items stack downwards: at height 60, item 2 sits at -120.
        irt.setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto& itemBg = item.add<Image>();
        itemBg.setColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1, 1}
                                                      : Color{1, 1, 1, 0});
        int index = static_cast<int>(i);
        item.add<Button>().onClick.addListener([this, index] {
            setValue(index);
            hide();
        });
        Object& label = *Object::create("Item Label", &item).get();
        auto& lrt = label.getOrAdd<RectTransform>();
        lrt.stretch();
        lrt.setOffsetMin({20, 0});
        auto& text = label.add<Text>();
        text.raycastTarget = false;
        if (Text* look = itemText.get()) {
            text.setFont(look->font());
            text.settings() = look->settings();
            text.setColor(look->color());
        } else {
            text.setColor(Color::black());
            text.settings().fontSize = static_cast<int>(itemHeight * 0.5f);
        }
        // Set after the settings are copied from itemText, so its alignment does not carry over.
        text.settings().alignment = TextAnchor::MiddleLeft;
        text.setText(options[i].text);
    }
    list_ = Ref<Object>(&list);
}

void Dropdown::hide() {
    // With nothing open this does nothing. The refs are reset at once, so expanded() is false as
    // soon as hide returns.
    if (Object* l = list_.get()) destroy(l);
    if (Object* b = blocker_.get()) destroy(b);
    list_.reset();
    blocker_.reset();
}

void Dropdown::onDisable() {
    // The blocker is not a child of this object, so without this it would stay over the screen
    // after the dropdown is disabled.
    hide();
}

void Dropdown::onPointerClick(PointerEvent& e) {
    if (e.button == InputButton::Left && isInteractable()) show();
}

void Dropdown::onSubmit(BaseEventData&) {
    if (isInteractable()) show();
}

}  // namespace eng
