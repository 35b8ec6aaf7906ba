// DynamicList: a list or grid of any length on a scroll view's content that keeps only a few
// item objects alive. Every data row gets a layout rectangle; each refresh hands the rectangles
// that meet the viewport to a fixed set of render slots (n x (lines per view + 2)), whose item
// objects come from GameObjectPoolControl. Slots that keep their row are neither moved nor
// rendered again.
//
// The refresh runs in the late phase when something raised dirty: an update, a centring, the
// animated scroll, or the scroll view moving with a velocity. Errors (an unknown alignment, no
// free slot, a missing template) are logged with the object's path; the frame goes on.
//
// Two-row centring (CenteredWithTwoIndex) works along the list's axis in the content's own
// anchored coordinates: vertical lists scroll to +y (content moves up), horizontal lists to -x,
// inverse vertical lists to -y, each clamped to the scrollable range.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/ui/list/dynamic_list_item.h"

namespace gf {

class DynamicList : public eng::Component {
    ENG_COMPONENT(DynamicList)
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };
    enum class ColumnAlignment { Left = 0, Middle = 1, Right = 2 };
    enum class RowAlignment { Up = 0, Middle = 1, Down = 2 };

    eng::Ref<eng::ScrollView> mScrollRect;
    bool AutoMask = false;
    bool keepScroll = false;
    bool Recycle = true;
    Direction m_direction = Direction::Vertical;
    ColumnAlignment m_ColumnAlignment = ColumnAlignment::Left;
    bool m_inverse = false;
    eng::Ref<eng::Object> prefabItem;
    eng::Vec2 SpacingSize;
    bool AutoAdapt = true;
    int RowOrColumnCount = 1;
    std::vector<float> SpaceList;
    bool IsNormalList = false;
    std::function<void(DynamicRenderItem&)> OnNewItemRender;

    void fields(eng::Fields& f) override;

    template <class D, class T>
    void InitRendererList(IDynamicListProvider& provider) {
        InitRenderers(provider, [] { return std::make_unique<T>(); });
    }
    template <class D>
    void UpdateList(IDynamicListProvider& provider, bool keepAssignments) {
        UpdateListWith(provider, keepAssignments, true);
    }
    void UpdateList();
    void ForceRefreshDataProvider();
    void RefreshSoft();
    template <class D>
    void UpdateItemData(int index) {
        UpdateItem(index);
    }
    DynamicRenderItem* GetItem(int index) const;
    void GetVisibleItems(std::vector<DynamicBaseItem*>& views) const;
    void CenteredWithIndex(int index, float duration);
    void Centered2Top(float duration) { CenteredWithIndex(0, duration); }
    void Centered2Bottom(float duration) { CenteredWithIndex(ListCount() - 1, duration); }
    // An index out of range is warned about ("Locate Index Error " + the first such index) and
    // clamped into the list; an empty list does not move.
    void CenteredWithTwoIndex(int a, int b, float duration);
    void SetSpaceList(std::vector<float> spaces) { SpaceList = std::move(spaces); }
    int GetSpaceListLength() const { return static_cast<int>(SpaceList.size()); }
    void SetSelect(const void*, bool, float) {}
    void KillSelect() {}
    void RefreshDataProviderSoft() {}

    int ShowMinIdx = -1, ShowMaxIdx = -1;

    // Read-only views of the working state (tests, benches, the demo).
    int renderCount() const { return renderCount_; }
    int perLineCount() const { return perLineCount_; }
    eng::Vec2 itemSize() const { return itemSize_; }
    const std::vector<LayoutRect>& layoutRects() const { return layoutRects_; }
    const std::vector<std::unique_ptr<DynamicRenderItem>>& renderItems() const {
        return renderItems_;
    }
    bool dirty() const { return dirty_; }
    void setDirty() { dirty_ = true; }
    bool initialised() const { return initialised_; }
    IDynamicListProvider* provider() const { return provider_; }
    // Rows rendered since start (each OnRenderer call of a newly assigned slot).
    std::int64_t renderedRows() const { return renderedRows_; }
    // Runs the late-phase refresh now when dirty (tests).
    void RefreshIfDirty();

protected:
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    using ViewFactory = std::function<std::unique_ptr<DynamicBaseItem>()>;
    void InitRenderers(IDynamicListProvider& provider, ViewFactory factory);
    // grow: normal-list mode gives every row a slot (the typed update only).
    void UpdateListWith(IDynamicListProvider& provider, bool keepAssignments, bool grow);
    void AddSlots(IDynamicListProvider& provider, int from, int to);
    void UpdateItem(int index);
    int ListCount() const { return provider_ ? provider_->GetListCount() : 0; }
    float S(int line) const;
    void MeasureViewport();
    void BuildLayout(int count);
    void SetContentSize(int count);
    void Spawn(int slot);
    void RefreshVisible();
    void CollectVisible();
    void Step(eng::Vec2 target, float duration);
    void Report(const std::exception& e) const;
    void ScrollTo(eng::Vec2 target, float duration);
    eng::Routine ScrollRoutine(eng::Vec2 from, eng::Vec2 to, float duration);
    eng::RectTransform* Content() const;
    eng::Vec2 ParentSize() const;

    eng::Vec2 itemSize_;
    bool haveItemSize_ = false;
    int perLineCount_ = 1;
    eng::Vec2 viewportSize_;
    eng::Rect visibleRect_;
    int renderCount_ = 0;
    std::vector<std::unique_ptr<DynamicRenderItem>> renderItems_;
    std::vector<std::unique_ptr<DynamicBaseItem>> baseItems_;
    std::vector<eng::Ref<eng::Object>> spawnedObjects_;
    std::vector<LayoutRect> layoutRects_;
    IDynamicListProvider* provider_ = nullptr;
    ViewFactory factory_;
    bool initialised_ = false, dirty_ = false;
    void Creation();
    bool created_ = false;
    // The visible rows of the last refresh in index order, and per data row whether it is
    // visible and whether a slot shows it (buffers kept from frame to frame).
    std::vector<int> visible_;
    std::vector<char> isVisible_, shown_;
    std::vector<DynamicRenderItem*> newlyRendered_;
    eng::RoutineHandle scrollRoutine_;
    int scrollListener_ = 0;
    std::int64_t renderedRows_ = 0;
};

}  // namespace gf
