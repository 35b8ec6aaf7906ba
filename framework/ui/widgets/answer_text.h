// AnswerText: a text for fill-in-the-blank lines. Each placeholder quad tag in the text hides
// its glyph and gets an AnswerSlot over it: an underline image and a child text for the answer.
// Slots are made on first need (children saved with the template become the first ones) and
// switched off, never removed, when the text holds fewer placeholders.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "framework/ui/widgets/rich_text_marks.h"

namespace gf {

struct AnswerSlot {
    eng::Ref<eng::Image> AnswerImage;
    eng::Ref<eng::Text> AnswerText;
    void SetEnabled(bool on);
    void SetLocalPosition(eng::Vec3 p);
    void SetSize(eng::Vec2 size);
};

struct QuadMarker {
    int startIndex = 0, endIndex = 0;
    eng::Vec3 pos;
};

class AnswerText : public eng::Text {
    ENG_COMPONENT(AnswerText)
public:
    float UnderlineWidth = 1;
    float OffsetY = 0;
    std::string UnderlineName = "underline";

    void fields(eng::Fields& f) override;
    std::string GetUnderLineStr() const;
    eng::Image* GetUnderLineIamge(int index) const;
    eng::Text* GetUnderLineText(int index) const;
    const std::vector<QuadMarker>& quadMarkers() const { return quadMarkers_; }
    int slotCount() const { return static_cast<int>(answerSlots_.size()); }
    void RefreshAnswerSlots();

protected:
    void populateMesh(eng::VertexStream& vh) override;
    void onDisable() override;

private:
    std::shared_ptr<eng::Sprite> GetUnderlineSprite();
    void AdoptChildren();
    void AddSlot();
    std::shared_ptr<eng::Sprite> underlineSprite_;
    std::string parsedText_;
    std::vector<AnswerSlot> answerSlots_;
    std::vector<QuadMarker> quadMarkers_;
    RichTextMarks marks_;
    std::vector<eng::MeshVertex> stream_;
};

}  // namespace gf
