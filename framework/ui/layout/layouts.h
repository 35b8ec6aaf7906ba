// Layout components that place a rectangle's children only when asked (no automatic layout):
// GridLayout_M (fixed cells, rows from the top) and VerticalLayout_M (stacked top-down) on the
// AutoLayout_M base, and MidLayoutMono (one row or column that stretches items or gaps to the
// parent, or sizes the parent to the items). The grid counts inactive children towards its
// rows but places and indexes only active ones, as the window templates expect.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

namespace gf {

class AutoLayout_M : public eng::Component {
public:
    bool topHaveGap = false;
    float topGap = 0;
    bool downHaveGap = false;
    float downGap = 0;
    std::vector<eng::Ref<eng::RectTransform>> noLayoutChilds;

    void fields(eng::Fields& f) override;
    eng::RectTransform& RectTrans();
    bool IsLayoutChild(const eng::RectTransform& child) const;
    int GetLayoutIndex(int siblingIndex) const;
    eng::RectTransform* GetLayoutChild(int n) const;
    int GetLayoutChildCount() const;
    void RefreshChildsLayout();
    virtual void RefreshOneChildLayout(eng::RectTransform& child) = 0;

protected:
    void SetOwnSize(eng::Axis axis, float size);

private:
    eng::Ref<eng::RectTransform> rect_;
};

class GridLayout_M : public AutoLayout_M {
    ENG_COMPONENT(GridLayout_M)
public:
    int itemRowNum = 1;
    float perItemW = 100, perItemH = 100;
    float itemGapW = 0, itemGapH = 0;
    std::vector<float> columnCenters;
    float contentWidth = 0, contentHeight = 0;

    void fields(eng::Fields& f) override;
    void RefreshOneChildLayout(eng::RectTransform& child) override;
    // p counts from 1.
    eng::Vec2 GetItemPosition(int p);
    void BuildColumnCenters(int count, float step, float width);
    float GetColumnStep() const { return perItemW + itemGapW; }

private:
    bool centersBuilt_ = false;
    int row_ = 0;
    float x_ = 0, y_ = 0;
};

class VerticalLayout_M : public AutoLayout_M {
    ENG_COMPONENT(VerticalLayout_M)
public:
    float itemGapH = 0;
    float contentHeight = 0;
    bool isFitItemH = false;  // kept for templates; takes no part
    float perItemH = 0;

    void fields(eng::Fields& f) override;
    void RefreshOneChildLayout(eng::RectTransform& child) override;

private:
    int index_ = 0;
};

class MidLayoutMono : public eng::Component {
    ENG_COMPONENT(MidLayoutMono)
public:
    enum class LayDir { Hor = 0, Ver = 1 };
    bool IsContentFix = true;
    bool isFitItemW = false, isFitItemH = false;
    LayDir layDir = LayDir::Hor;
    float verGap = 0, horGap = 0;
    float perItemH = 0, perItemW = 0;
    float topGap = 0, downGap = 0, leftGap = 0, rightGap = 0;
    float contentHeight = 0, contentWidth = 0;

    void fields(eng::Fields& f) override;
    eng::RectTransform* RectTrans();
    void ResetLayOut();

private:
    void CollectChildren();
    eng::Ref<eng::RectTransform> rect_;
    std::vector<eng::RectTransform*> queue_;
};

}  // namespace gf
