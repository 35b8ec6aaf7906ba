/*
 * Turns quad placeholders in a text into gaps, each covered by a slot made of an underline image
 * and an answer text. Each mesh build drives the work: populateMesh first has RefreshAnswerSlots
 * find the placeholders, note their vertex ranges and prepare one slot for each, then lets the
 * base class build the glyphs. After that it measures each placeholder's quad, collapses it so
 * that nothing is drawn there, and moves the slot to its centre. Slots and markers are matched by
 * index, in text order.
 */
#include "framework/ui/widgets/answer_text.h"

#include <algorithm>
#include <regex>

#include "engine/assets/service.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "framework/data/text_form.h"

namespace gf {

namespace {
// Compiled once, because it is used on each refresh. Widths need a digit before the point, and the
// spacing has to be exactly that of GetUnderLineStr.
const std::regex& Placeholder() {
    static const std::regex p("<quad width=(\\d+(\\.\\d+)?) height=(\\d+(\\.\\d+)?)/>",
                              std::regex::icase);
    return p;
}

// The child takes the parent's layer and a neutral local transform; its place among the siblings
// decides the drawing order.
eng::Object& MakeChild(eng::Object& parent, const std::string& name, bool first) {
    auto o = eng::Object::create(name, &parent);
    o->setLayer(parent.layer());
    auto& rt = o->add<eng::RectTransform>();
    rt.setAnchoredPosition3D({});
    o->transform().setLocalRotation({});
    o->transform().setLocalScale({1, 1, 1});
    if (first)
        o->setAsFirstSibling();
    else
        o->setAsLastSibling();
    return *o;
}
}  // namespace

// Image and text are checked separately here and in the two setters below, since either object may
// have been destroyed without the other.
void AnswerSlot::SetEnabled(bool on) {
    if (AnswerImage) AnswerImage->setEnabled(on);
    if (AnswerText) AnswerText->setEnabled(on);
}

void AnswerSlot::SetLocalPosition(eng::Vec3 p) {
    if (AnswerImage) AnswerImage->transform().setLocalPosition(p);
    if (AnswerText) AnswerText->transform().setLocalPosition(p);
}

void AnswerSlot::SetSize(eng::Vec2 size) {
    if (AnswerImage) AnswerImage->rectTransform().setSizeDelta(size);
    if (AnswerText) AnswerText->rectTransform().setSizeDelta(size);
}

void AnswerText::fields(eng::Fields& f) {
    eng::Text::fields(f);
    f.field("UnderlineWidth", UnderlineWidth);
    f.field("OffsetY", OffsetY);
    f.field("UnderlineName", UnderlineName);
}

std::string AnswerText::GetUnderLineStr() const {
    std::string w;
    appendText(w, UnderlineWidth);
    // Cuts a whole number's fraction, so 4.0 gives "<quad width=4 height=1/>", while 2.5 stays as
    // it is; Placeholder matches both forms.
    if (w.size() > 2 && w.ends_with(".0")) w.resize(w.size() - 2);
    return "<quad width=" + w + " height=1/>";
}

eng::Image* AnswerText::GetUnderLineIamge(int index) const {
    if (index < 0 || index >= slotCount()) return nullptr;
    return answerSlots_[static_cast<std::size_t>(index)].AnswerImage.get();
}

eng::Text* AnswerText::GetUnderLineText(int index) const {
    if (index < 0 || index >= slotCount()) return nullptr;
    return answerSlots_[static_cast<std::size_t>(index)].AnswerText.get();
}

std::shared_ptr<eng::Sprite> AnswerText::GetUnderlineSprite() {
    // Only a sprite that was found is kept. Without a player, an asset service or a matching asset
    // the result is null, and the next call tries again.
    if (underlineSprite_) return underlineSprite_;
    auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    if (assets)
        underlineSprite_ = std::dynamic_pointer_cast<eng::Sprite>(
            assets->builtin(UnderlineName, eng::Sprite::kKind));
    return underlineSprite_;
}

// Takes over children that already exist, pairing images and texts by their order: three images
// and two texts give two slots, and the third image is dropped. If either kind is missing, nothing
// is adopted or removed. A child with both components counts as an image.
void AnswerText::AdoptChildren() {
    std::vector<eng::Image*> images;
    std::vector<eng::Text*> texts;
    for (auto& c : object().children()) {
        if (auto* img = c->get<eng::Image>())
            images.push_back(img);
        else if (auto* t = c->get<eng::Text>())
            texts.push_back(t);
    }
    if (images.empty() || texts.empty()) return;
    std::size_t pairs = std::min(images.size(), texts.size());
    for (std::size_t i = 0; i < pairs; ++i)
        answerSlots_.push_back({eng::Ref<eng::Image>(images[i]), eng::Ref<eng::Text>(texts[i])});
    // Surplus children go at once: hidden now, destroyed at the end of the frame.
    auto drop = [](eng::Object& o) {
        o.setActive(false);
        eng::destroy(&o);
    };
    for (std::size_t i = pairs; i < images.size(); ++i) drop(images[i]->object());
    for (std::size_t i = pairs; i < texts.size(); ++i) drop(texts[i]->object());
}

void AnswerText::AddSlot() {
    AnswerSlot slot;
    // Images go to the front of the child list and texts to the back, so an answer is drawn over
    // its underline.
    auto& imgObj = MakeChild(object(), "Image", true);
    auto& img = imgObj.add<eng::Image>();
    img.raycastTarget = false;
    img.setSprite(GetUnderlineSprite());
    img.type = eng::ImageType::Sliced;
    auto& textObj = MakeChild(object(), "Text", false);
    auto& t = textObj.add<eng::Text>();
    t.setText("");
    t.raycastTarget = false;
    // Font, size and colour are copied once, when the slot is made; a refresh sets only the size
    // of the slot's rects and whether they are enabled.
    t.setFont(font());
    t.setFontSize(fontSize());
    t.setColor(color());
    t.settings().alignment = eng::TextAnchor::MiddleCenter;
    t.settings().horizontalOverflow = eng::HorizontalWrap::Overflow;
    t.settings().verticalOverflow = eng::VerticalWrap::Overflow;
    slot.AnswerImage = eng::Ref<eng::Image>(&img);
    slot.AnswerText = eng::Ref<eng::Text>(&t);
    answerSlots_.push_back(slot);
}

void AnswerText::onDisable() {
    // The slots are components on child objects, so disabling this one alone would leave them
    // visible. RefreshAnswerSlots enables them again.
    for (auto& s : answerSlots_) s.SetEnabled(false);
}

void AnswerText::RefreshAnswerSlots() {
    if (!isActiveAndEnabled()) {
        for (auto& s : answerSlots_) s.SetEnabled(false);
        return;
    }
    parsedText_ = text();
    quadMarkers_.clear();
    marks_.Collect(parsedText_);
    int W = 0, S = 0;
    for (const TextMatch& p : FindMatches(Placeholder(), parsedText_)) {
        // W adds up the whitespace outside placeholders, which has no quad in the mesh. Moving S
        // past the end of each match keeps the spaces inside the tag out of the count.
        W += marks_.WhitespaceBetween(S, p.start);
        S = p.start + p.length;
        int N = marks_.GlyphIndex(p.start);
        QuadMarker m;
        // A drawn glyph takes six vertices, two triangles. With N = 3 and W = 1, two quads come
        // before the placeholder, and its range is 12 to 17.
        m.startIndex = 6 * (N - W);
        m.endIndex = m.startIndex + 5;
        quadMarkers_.push_back(m);
        if (answerSlots_.empty()) AdoptChildren();
        // One new slot is enough, because the markers grow by one per pass and the slots are at
        // least as many as the earlier markers.
        if (answerSlots_.size() < quadMarkers_.size()) AddSlot();
        AnswerSlot& slot = answerSlots_[quadMarkers_.size() - 1];
        float size = static_cast<float>(fontSize());
        // The width comes from UnderlineWidth and not from the number in the tag: 4 at font size
        // 30 gives 120 by 30.
        slot.SetSize({UnderlineWidth * size, size});
        slot.SetEnabled(true);
    }
    // Slots left over from a longer text are hidden and kept, ready for a later text with more
    // placeholders.
    for (std::size_t i = quadMarkers_.size(); i < answerSlots_.size(); ++i)
        answerSlots_[i].SetEnabled(false);
}

void AnswerText::populateMesh(eng::VertexStream& vh) {
    // Has to come before the early return below, so that slots are hidden when the last
    // placeholder leaves the text.
    RefreshAnswerSlots();
    eng::Text::populateMesh(vh);
    if (quadMarkers_.empty()) return;
    vh.readTriangles(stream_);
    const int count = static_cast<int>(stream_.size());
    for (std::size_t i = 0; i < quadMarkers_.size(); ++i) {
        QuadMarker& m = quadMarkers_[i];
        // The mesh can end before the placeholder, for instance when text is cut off; its slot
        // then keeps its old position.
        if (m.startIndex >= count) continue;
        eng::Vec3 first = stream_[static_cast<std::size_t>(m.startIndex)].position;
        eng::Vec3 lo = first, hi = first;
        for (int k = m.startIndex + 1; k <= m.endIndex && k < count; ++k) {
            eng::Vec3 p = stream_[static_cast<std::size_t>(k)].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            // Putting all six vertices on one point leaves a quad without area, which draws
            // nothing. The old position was read into the bounds first.
            stream_[static_cast<std::size_t>(k)].position = first;
        }
        // With corners (10, 0) and (50, 20) and an OffsetY of -2, the slot goes to (30, 8).
        m.pos = (lo + hi) * 0.5f + eng::Vec3{0, OffsetY, 0};
        if (i < answerSlots_.size()) answerSlots_[i].SetLocalPosition(m.pos);
    }
    // The stream is a separate list of vertices, so the changed triangles have to replace the
    // mesh; without the clear they would be added to the old ones.
    vh.clear();
    vh.addTriangles(stream_);
}

}  // namespace gf
