/*
 * Positions the children of a rectangle by writing their anchors, pivots and offsets. In the
 * AutoLayout_M family, RefreshChildsLayout walks the children in sibling order and hands each
 * active, non-excluded one to the subclass, which places it and resizes the parent. MidLayoutMono
 * works in two passes instead: CollectChildren settles item sizes, gaps and the parent's size,
 * then ResetLayOut places the rectangles it gathered.
 */
#include "framework/ui/layout/layouts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "framework/data/clog.h"

namespace gf {

namespace {
eng::RectTransform* rectOf(const std::shared_ptr<eng::Object>& o) {
    return o ? o->get<eng::RectTransform>() : nullptr;
}
}  // namespace

void AutoLayout_M::fields(eng::Fields& f) {
    f.field("topHaveGap", topHaveGap);
    f.field("topGap", topGap);
    f.field("downHaveGap", downHaveGap);
    f.field("downGap", downGap);
    f.field("noLayoutChilds", noLayoutChilds);
}

eng::RectTransform& AutoLayout_M::RectTrans() {
    // Adds the rectangle when the object has none, so a reference can be returned; MidLayoutMono's
    // version only looks and may give null.
    if (!rect_) rect_ = eng::Ref<eng::RectTransform>(&object().getOrAdd<eng::RectTransform>());
    return *rect_;
}

bool AutoLayout_M::IsLayoutChild(const eng::RectTransform& child) const {
    for (auto& r : noLayoutChilds)
        if (r.get() == &child) return false;
    return true;
}

// Turns a sibling index into a position among the laid-out children by subtracting the excluded
// and inactive ones before it. With A, B (excluded), C (inactive) and D, sibling index 3 becomes 2
// for B and then 1 for C. The first loop compares sibling indices without checking the parent, so
// noLayoutChilds must hold direct children, each once.
int AutoLayout_M::GetLayoutIndex(int siblingIndex) const {
    int index = siblingIndex;
    for (auto& r : noLayoutChilds)
        if (r && r->object().siblingIndex() < siblingIndex) --index;
    const auto& kids = object().children();
    for (int i = 0; i < siblingIndex && i < static_cast<int>(kids.size()); ++i) {
        auto* rt = rectOf(kids[static_cast<std::size_t>(i)]);
        // An inactive child that is also excluded was already subtracted above, hence the
        // IsLayoutChild test.
        if (!kids[static_cast<std::size_t>(i)]->activeSelf() && (!rt || IsLayoutChild(*rt)))
            --index;
    }
    return index;
}

// Here n counts from 0 over active, non-excluded children that have a rectangle; past the last one
// the result is null.
eng::RectTransform* AutoLayout_M::GetLayoutChild(int n) const {
    int k = 0;
    for (auto& c : object().children()) {
        auto* rt = rectOf(c);
        if (!rt || !c->activeSelf() || !IsLayoutChild(*rt)) continue;
        if (k++ == n) return rt;
    }
    return nullptr;
}

int AutoLayout_M::GetLayoutChildCount() const {
    int k = 0;
    for (auto& c : object().children())
        if (auto* rt = rectOf(c); rt && c->activeSelf() && IsLayoutChild(*rt)) ++k;
    return k;
}

void AutoLayout_M::RefreshChildsLayout() {
    auto kids = object().children();  // a refresh does not reorder, but stay safe
    for (auto& c : kids)
        if (auto* rt = rectOf(c); rt && c->activeSelf() && IsLayoutChild(*rt))
            RefreshOneChildLayout(*rt);
}

void AutoLayout_M::SetOwnSize(eng::Axis axis, float size) {
    eng::RectTransform& own = RectTrans();
    float now = axis == eng::Axis::Horizontal ? own.rect().width : own.rect().height;
    // An unchanged size is not written again.
    if (now != size) own.setSizeWithCurrentAnchors(axis, size);
}

void GridLayout_M::fields(eng::Fields& f) {
    AutoLayout_M::fields(f);
    f.field("itemRowNum", itemRowNum);
    f.field("perItemW", perItemW);
    f.field("perItemH", perItemH);
    f.field("itemGapW", itemGapW);
    f.field("itemGapH", itemGapH);
}

void GridLayout_M::RefreshOneChildLayout(eng::RectTransform& child) {
    if (!IsLayoutChild(child)) {
        CLog::Error("Error[GridLayout_M]:" + object().name() + "不能够刷新不受布局控制的节点");
        return;
    }
    // Anchored to the parent's top left with the pivot at the item's top centre, so x is a column
    // centre and y is the item's top edge, negative going down.
    child.setAnchors({0, 1}, {0, 1});
    child.setPivot({0.5f, 1});
    child.setAnchoredPosition(GetItemPosition(GetLayoutIndex(child.object().siblingIndex()) + 1));
    int columns = std::max(1, itemRowNum);
    int n = static_cast<int>(object().children().size()) - static_cast<int>(noLayoutChilds.size());
    // Rounds up to whole rows: 7 children in 3 columns make 3 rows. With height 100 and gap 10
    // that is 110 * 3 - 10 = 320, before the top and bottom gaps.
    int rows = n / columns + (n % columns != 0 ? 1 : 0);
    contentHeight = (topHaveGap ? topGap : 0) + (perItemH + itemGapH) * static_cast<float>(rows) -
                    itemGapH + (downHaveGap ? downGap : 0);
    SetOwnSize(eng::Axis::Vertical, contentHeight);
}

eng::Vec2 GridLayout_M::GetItemPosition(int p) {
    int columns = std::max(1, itemRowNum);
    contentWidth = (perItemW + itemGapW) * static_cast<float>(columns) - itemGapW;
    // The flag forces a first build even when the rectangle already has the right width; otherwise
    // columnCenters would still be empty at the lookup below.
    if (RectTrans().rect().width != contentWidth || !centersBuilt_) {
        SetOwnSize(eng::Axis::Horizontal, contentWidth);
        BuildColumnCenters(columns, perItemW + itemGapW, contentWidth);
    }
    // With 3 columns, p = 7 gives column 1, row 3, and p = 6 gives remainder 0, which means row 2
    // and, after the correction below, column 3.
    int column = p % columns;
    row_ = p / columns + (column != 0 ? 1 : 0);
    y_ = (perItemH + itemGapH) * static_cast<float>(1 - row_) - (topHaveGap ? topGap : 0);
    if (column == 0) column = columns;
    x_ = columnCenters[static_cast<std::size_t>(column - 1)];
    return {x_, y_};
}

// Spreads the centres evenly around half the width. Three columns with step 110 and width 320 give
// 50, 160 and 270; two with width 210 give 50 and 160, the extra half step making up for the
// missing middle column.
void GridLayout_M::BuildColumnCenters(int count, float step, float width) {
    centersBuilt_ = true;
    columnCenters.assign(static_cast<std::size_t>(std::max(0, count)), 0);
    float half = width * 0.5f;
    for (int j = 0; j < count; ++j) {
        float k = static_cast<float>(count / 2 - j);
        columnCenters[static_cast<std::size_t>(j)] =
            count % 2 == 1 ? half - k * step : half + step * 0.5f - k * step;
    }
}

void VerticalLayout_M::fields(eng::Fields& f) {
    AutoLayout_M::fields(f);
    f.field("itemGapH", itemGapH);
    f.field("isFitItemH", isFitItemH);
    f.field("perItemH", perItemH);
}

void VerticalLayout_M::RefreshOneChildLayout(eng::RectTransform& child) {
    if (!IsLayoutChild(child)) {
        CLog::Error("Error[VerticalLayout_M]:" + object().name() + "不能够刷新不受布局控制的节点");
        return;
    }
    child.setAnchors({0.5f, 1}, {0.5f, 1});
    child.setPivot({0.5f, 1});
    index_ = GetLayoutIndex(child.object().siblingIndex());
    float y = 0;
    if (index_ <= 0) {
        y = topHaveGap ? -topGap : 0;
    } else if (eng::RectTransform* prev = GetLayoutChild(index_ - 1)) {
        // Reads the position of the child above, so children must be refreshed from the top down.
        // A previous child at -10 with height 40 and a gap of 5 puts this one at -55.
        y = prev->anchoredPosition().y - prev->rect().height - itemGapH;
    }
    child.setAnchoredPosition({0, y});
    // The height reaches the bottom edge of this child, so after a full refresh the last child
    // decides the parent's size.
    contentHeight = std::fabs(y) + child.rect().height;
    SetOwnSize(eng::Axis::Vertical, contentHeight);
}

void MidLayoutMono::fields(eng::Fields& f) {
    f.field("IsContentFix", IsContentFix);
    f.field("isFitItemW", isFitItemW);
    f.field("isFitItemH", isFitItemH);
    f.field("layDir", layDir);
    f.field("verGap", verGap);
    f.field("horGap", horGap);
    f.field("perItemH", perItemH);
    f.field("perItemW", perItemW);
    f.field("topGap", topGap);
    f.field("downGap", downGap);
    f.field("leftGap", leftGap);
    f.field("rightGap", rightGap);
}

eng::RectTransform* MidLayoutMono::RectTrans() {
    if (!rect_) rect_ = eng::Ref<eng::RectTransform>(object().get<eng::RectTransform>());
    return rect_.get();
}

void MidLayoutMono::CollectChildren() {
    queue_.clear();
    eng::RectTransform* own = RectTrans();
    if (!own || object().children().empty()) return;
    bool ver = layDir == LayDir::Ver;
    for (auto& c : object().children()) {
        auto* rt = rectOf(c);
        if (!rt || !c->activeSelf()) continue;
        // Using one point as both anchor and pivot makes offsets run from the leading edge: top
        // centre for a column, left middle for a row.
        eng::Vec2 a = ver ? eng::Vec2{0.5f, 1} : eng::Vec2{0, 0.5f};
        rt->setAnchors(a, a);
        rt->setPivot(a);
        queue_.push_back(rt);
    }
    auto count = static_cast<float>(queue_.size());
    eng::Rect r = own->rect();
    // The queue must not be empty, as count is a divisor. Three items in a width of 340, with side
    // gaps and horGap of 10, become 100 wide each. The width flag wins when both are set.
    if (!queue_.empty() && IsContentFix) {
        if (isFitItemW)
            perItemW = (r.width - leftGap - rightGap - horGap * (count - 1)) / count;
        else if (isFitItemH)
            perItemH = (r.height - topGap - downGap - verGap * (count - 1)) / count;
    }
    // One item has no gap to stretch, and count - 1 would be zero. Four items of height 60 in 320,
    // with 10 above and below, get gaps of 20. The result replaces the configured gap.
    if (IsContentFix && queue_.size() >= 2) {
        if (ver && !isFitItemH)
            verGap = (r.height - perItemH * count - (topGap + downGap)) / (count - 1);
        if (!ver && !isFitItemW)
            horGap = (r.width - perItemW * count - (leftGap + rightGap)) / (count - 1);
    }
    if (!IsContentFix) {
        // Without an active child only the outer gaps remain, so no negative item gap slips in.
        // Both sizes are computed, but only the one along layDir is applied.
        contentHeight =
            (count > 0 ? perItemH * count + verGap * (count - 1) : 0) + topGap + downGap;
        contentWidth =
            (count > 0 ? perItemW * count + horGap * (count - 1) : 0) + leftGap + rightGap;
        if (ver)
            own->setSizeWithCurrentAnchors(eng::Axis::Vertical, contentHeight);
        else
            own->setSizeWithCurrentAnchors(eng::Axis::Horizontal, contentWidth);
    }
}

void MidLayoutMono::ResetLayOut() {
    CollectChildren();
    bool ver = layDir == LayDir::Ver;
    float a = 0;
    for (eng::RectTransform* rt : queue_) {
        if (ver) {
            if (rt->rect().height != perItemH)
                rt->setSizeWithCurrentAnchors(eng::Axis::Vertical, perItemH);
            // With topGap 10, item height 60 and gap 20, the third item (a = 2) lands at -170.
            rt->setAnchoredPosition({0, -(topGap + (perItemH + verGap) * a)});
        } else {
            if (rt->rect().width != perItemW)
                rt->setSizeWithCurrentAnchors(eng::Axis::Horizontal, perItemW);
            rt->setAnchoredPosition({leftGap + (perItemW + horGap) * a, 0});
        }
        a += 1;
    }
    // These are raw pointers to children that may be destroyed later, so they are not held beyond
    // this call.
    queue_.clear();
}

}  // namespace gf
