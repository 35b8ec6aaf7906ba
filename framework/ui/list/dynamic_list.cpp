/*
 * Shows a long list through a limited set of reused slots. InitRenderers measures the viewport and
 * creates the slots, and an update recomputes a rectangle per row and raises the dirty flag. On
 * the next lateUpdate, RefreshVisible frees the slots whose rows left the view and gives free
 * slots to rows that entered it. A slot is one index shared by renderItems_, baseItems_ and
 * spawnedObjects_, and it is free while its item has no rect. In normal-list mode each row is
 * treated as visible and the slots grow to match.
 */
#include "framework/ui/list/dynamic_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/text_form.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/ui/pool/game_object_pool_control.h"

namespace gf {

std::string LayoutRect::ToString() const {
    std::string s = "index:" + std::to_string(Index);
    for (auto [label, v] :
         {std::pair{",x:", r.x}, {",y:", r.y}, {",w:", r.width}, {",h:", r.height}}) {
        s += label;
        appendText(s, v);
    }
    return s;
}

void DynamicRenderItem::baseItem(DynamicBaseItem* view) {
    baseItem_ = view;
    // Stays null when the view does not implement the hidden interface.
    hiddenListener = dynamic_cast<IDynamicHidden*>(view);
    OnBaseItemSet();
}

void DynamicRenderItem::Render() {
    // A free slot has no rect and is passed over, so callers may run this on each slot without
    // checking.
    if (rect && baseItem_) baseItem_->OnRenderer(rect->Index);
}

void DynamicList::fields(eng::Fields& f) {
    f.field("mScrollRect", mScrollRect);
    f.field("AutoMask", AutoMask);
    f.field("keepScroll", keepScroll);
    f.field("Recycle", Recycle);
    f.field("m_direction", m_direction);
    f.field("m_ColumnAlignment", m_ColumnAlignment);
    f.field("m_inverse", m_inverse);
    f.field("prefabItem", prefabItem);
    f.field("SpacingSize", SpacingSize);
    f.field("AutoAdapt", AutoAdapt);
    f.field("RowOrColumnCount", RowOrColumnCount);
    f.field("SpaceList", SpaceList);
    f.field("IsNormalList", IsNormalList);
}

void DynamicList::Report(const std::exception& e) const {
    CLog::Error(e.what(), object().path());
}

eng::RectTransform* DynamicList::Content() const {
    return &object().getOrAdd<eng::RectTransform>();
}

eng::Vec2 DynamicList::ParentSize() const {
    eng::Object* p = object().parent();
    auto* rt = p ? p->get<eng::RectTransform>() : nullptr;
    // Without a parent rectangle the viewport counts as zero in size.
    return rt ? rt->rect().size() : eng::Vec2{};
}

void DynamicList::awake() {
    // Template-made lists have their fields now; lists built in code finish at their first
    // InitRendererList or start.
    if (prefabItem) Creation();
}

void DynamicList::Creation() {
    // Both awake and InitRenderers come here; the flag keeps the scroll listener from being added
    // twice.
    if (created_) return;
    created_ = true;
    if (prefabItem) {
        // A template left under the list shares the prefab's name and is hidden, so it does not
        // show up as an extra row.
        for (auto& child : object().children())
            if (child->name() == prefabItem->name()) child->setActive(false);
    } else {
        CLog::Error("DynamicList组件prefabItem为空", object().path());
    }
    if (mScrollRect) {
        eng::ScrollView* sr = mScrollRect.get();
        // The callback captures this, so onDestroy has to remove it. It only raises the flag;
        // several scroll changes in a frame then cost a single refresh.
        scrollListener_ = sr->onValueChanged.addListener([this, sr](eng::Vec2) {
            eng::Vec2 v = sr->velocity();
            if (v.x * v.x + v.y * v.y > 0) dirty_ = true;
        });
    }
}

// Sums the extra gaps up to and including the given line; lines past the end of SpaceList add
// none. With {10, 0, 5}, S(0) is 10 and both S(2) and S(9) are 15.
float DynamicList::S(int line) const {
    float s = 0;
    for (int k = 0; k <= line && k < static_cast<int>(SpaceList.size()); ++k)
        s += SpaceList[static_cast<std::size_t>(k)];
    return s;
}

void DynamicList::MeasureViewport() {
    viewportSize_ = ParentSize();
    float vw = viewportSize_.x, vh = viewportSize_.y;
    bool hor = m_direction == Direction::Horizontal;
    // Vertical content hangs below its origin with y pointing up, so the view starts at -vh.
    visibleRect_ = hor ? eng::Rect{0, 0, vw, vh} : eng::Rect{0, -vh, vw, vh};
    // The prefab's size is read once; later changes to the prefab do not affect the layout.
    if (!haveItemSize_ && prefabItem) {
        if (auto* rt = prefabItem->get<eng::RectTransform>()) itemSize_ = rt->rect().size();
        haveItemSize_ = true;
    }
    if (AutoAdapt) {
        float across = hor ? vh : vw, item = hor ? itemSize_.y : itemSize_.x,
              gap = hor ? SpacingSize.y : SpacingSize.x;
        int fit = 0;
        if (item > 0) {
            int most = static_cast<int>(std::ceil(across / item));
            // Counts how many items fit across, with gaps only between them. For 320 across, item
            // 100 and gap 10, three take 320 and fit, while four would need 430.
            for (int k = 1; k <= most; ++k)
                if (static_cast<float>(k) * item + static_cast<float>(k - 1) * gap <= across) ++fit;
        }
        // At least one per line, because the count is used as a divisor elsewhere.
        perLineCount_ = std::max(1, fit);
    } else {
        perLineCount_ = std::max(1, RowOrColumnCount);
    }
}

void DynamicList::BuildLayout(int count) {
    // The narrowing to the row count holds for this layout only, so a short list does not
    // leave later, longer ones with fewer columns.
    int n = std::max(1, std::min(perLineCount_, count));
    float w = itemSize_.x, h = itemSize_.y, sx = SpacingSize.x, sy = SpacingSize.y;
    float vw = viewportSize_.x;
    layoutRects_.resize(static_cast<std::size_t>(std::max(0, count)));
    float x0 = 0;
    if (m_direction == Direction::Vertical) {
        switch (m_ColumnAlignment) {
            case ColumnAlignment::Left:
                x0 = 0;
                break;
            case ColumnAlignment::Right:
                x0 = vw - (w + sx) * static_cast<float>(n) - sx;
                break;
            case ColumnAlignment::Middle:
                // Centres a line of n items. In a width of 400 with item 100 and gap 10, three
                // start at 40 and end at 360; two start at 95 and end at 305. Odd counts put an
                // item on the centre line, even counts a gap.
                x0 = vw * 0.5f - (w + sx) * static_cast<float>(n / 2);
                x0 += n % 2 == 1 ? -w * 0.5f : sx * 0.5f;
                break;
            default:
                throw GameFrameException("错误");
        }
    }
    float spaces = 0;
    int spaceLine = -1;
    for (int i = 0; i < count; ++i) {
        int L = i / n, p = i - L * n;
        // Adds each line's extra gap once, when its first item is reached, so spaces equals S(L)
        // without summing again per row.
        while (spaceLine < L) {
            ++spaceLine;
            if (spaceLine < static_cast<int>(SpaceList.size()))
                spaces += SpaceList[static_cast<std::size_t>(spaceLine)];
        }
        float fl = static_cast<float>(L), fp = static_cast<float>(p);
        eng::Rect r;
        if (m_direction == Direction::Horizontal) {
            // Here x is the item's right edge, matching the {1, 1} pivot set in Spawn, which is
            // why one item width is added. RefreshVisible shifts the view by the same width, so
            // overlap tests agree. The y value counts downwards and is negated on placement.
            r = {spaces + (w + sx) * fl + w, (h + sy) * fp, w, h};
        } else {
            float y = m_inverse ? (h + sy) * fl + spaces : -(h + sy) * fl - h - spaces;
            r = {x0 + (w + sx) * fp, y, w, h};
        }
        layoutRects_[static_cast<std::size_t>(i)] = {r, i};
    }
}

void DynamicList::SetContentSize(int count) {
    viewportSize_ = ParentSize();
    int n = perLineCount_;
    // Rounds up, so 7 rows at 3 per line take 3 lines.
    int lines = count <= 0 ? 0 : (count + n - 1) / n;
    bool hor = m_direction == Direction::Horizontal;
    auto* content = Content();
    float length = 0;
    if (hor) {
        // S(lines) reads one entry beyond the last line, so a SpaceList value there adds room at
        // the end of the content.
        length = S(lines) + (itemSize_.x + SpacingSize.x) * static_cast<float>(lines);
        content->setSizeWithCurrentAnchors(eng::Axis::Horizontal, length);
    } else {
        length = S(lines) + (itemSize_.y + SpacingSize.y) * static_cast<float>(lines);
        content->setSizeWithCurrentAnchors(eng::Axis::Vertical, length);
    }
    if (eng::ScrollView* sr = mScrollRect.get()) {
        // Content that fits the view does not scroll unless keepScroll asks for it; the cross axis
        // is switched off either way.
        bool scrolls = keepScroll || length > (hor ? viewportSize_.x : viewportSize_.y);
        sr->horizontal = hor && scrolls;
        sr->vertical = !hor && scrolls;
    }
    // Objects are taken from the pool only for as many slots as there are rows. The setup call
    // passes 0 and so takes none.
    int spawn = std::min(count, renderCount_);
    for (int i = 0; i < spawn; ++i) Spawn(i);
}

void DynamicList::Spawn(int slot) {
    auto i = static_cast<std::size_t>(slot);
    // A slot keeps its object once it has one, so repeated updates do not draw from the pool
    // again.
    if (spawnedObjects_[i] || !prefabItem) return;
    eng::Object* obj = GameObjectPoolControl::I().Spawn(prefabItem.get(), &object());
    if (!obj) return;
    auto& rt = obj->getOrAdd<eng::RectTransform>();
    bool inverse = m_direction == Direction::Vertical && m_inverse;
    // Must agree with the content pivot set in InitRenderers and the sign of y in BuildLayout:
    // bottom left for an inverse list, top left otherwise.
    eng::Vec2 anchor = inverse ? eng::Vec2{0, 0} : eng::Vec2{0, 1};
    rt.setAnchors(anchor, anchor);
    rt.setPivot(m_direction == Direction::Horizontal ? eng::Vec2{1, 1} : eng::Vec2{0, 0});
    DynamicRenderItem& item = *renderItems_[i];
    // A view is bound to its slot and object only the first time.
    if (!item.baseItem()) {
        item.baseItem(baseItems_[i].get());
        baseItems_[i]->InstantiateNoNewItem(obj);
    }
    // Stays hidden until RefreshVisible has given it a row and a position.
    obj->setActive(false);
    item.gameObject = eng::Ref<eng::Object>(obj);
    spawnedObjects_[i] = eng::Ref<eng::Object>(obj);
}

void DynamicList::InitRenderers(IDynamicListProvider& provider, ViewFactory factory) {
    try {
        Creation();
        provider_ = &provider;
        provider._dynamicList(this);
        // A later call still switches the provider, but the slots, the factory and the
        // measurements stay those of the first.
        if (initialised_) return;
        factory_ = std::move(factory);
        auto* content = Content();
        bool inverse = m_direction == Direction::Vertical && m_inverse;
        content->setPivot(inverse ? eng::Vec2{0, 0} : eng::Vec2{0, 1});
        MeasureViewport();
        bool hor = m_direction == Direction::Horizontal;
        float view = hor ? viewportSize_.x : viewportSize_.y;
        float step = hor ? itemSize_.x + SpacingSize.x : itemSize_.y + SpacingSize.y;
        int lines = step > 0 ? static_cast<int>(std::ceil(view / step)) : 0;
        // Two lines more than fill the view, to cover lines cut off at its edges. A view of 500
        // with step 110 needs 5 lines, so 7 are made, or 21 slots at 3 per line.
        renderCount_ = perLineCount_ * (lines + 2);
        if (prefabItem) GameObjectPoolControl::I().CreatePool(prefabItem.get(), 0);
        // AddSlots copies from layoutRects_, so the rectangles must exist first.
        BuildLayout(renderCount_);
        AddSlots(provider, 0, renderCount_);
        SetContentSize(0);
        // The slots start free: a first increment update would otherwise keep rows that were
        // never rendered.
        for (auto& item : renderItems_) item->rect.reset();
        // Set last, so that a failure above leaves lateUpdate with nothing to do.
        initialised_ = true;
        dirty_ = true;
    } catch (const std::exception& e) {
        Report(e);
    }
}

// Extends the three slot vectors together to keep their indices aligned. layoutRects_ must already
// reach up to the end index; the pooled object is filled in later by Spawn.
void DynamicList::AddSlots(IDynamicListProvider& provider, int from, int to) {
    for (int j = from; j < to; ++j) {
        auto view = factory_();
        view->OnCreate(&provider);
        auto item = provider.CreateRenderItem();
        item->rect = layoutRects_[static_cast<std::size_t>(j)];
        baseItems_.push_back(std::move(view));
        renderItems_.push_back(std::move(item));
        spawnedObjects_.emplace_back();
    }
}

void DynamicList::UpdateListWith(IDynamicListProvider& provider, bool keepAssignments, bool grow) {
    try {
        if (AutoMask) MeasureViewport();
        int count = provider.GetListCount();
        BuildLayout(count);
        // A normal list shows its rows at once and needs a slot for each. The slots must be added
        // before SetContentSize, which spawns by slot index up to renderCount_.
        if (grow && IsNormalList && renderCount_ < count && factory_) {
            AddSlots(provider, renderCount_, count);
            renderCount_ = count;
        }
        SetContentSize(count);
        // Freeing the slots makes the next refresh render the visible rows again. With
        // keepAssignments, rows that stay in view keep their slot and are not rendered anew.
        if (!keepAssignments)
            for (auto& item : renderItems_) item->rect.reset();
        dirty_ = true;
    } catch (const std::exception& e) {
        Report(e);
    }
}

void DynamicList::UpdateList() {
    // This call passes grow as false and could leave a normal list with fewer slots than rows, so
    // that mode is turned away.
    if (IsNormalList) {
        CLog::Error("普通列表模式只能使用UpdateList<>泛型方法", object().path());
        return;
    }
    if (provider_) UpdateListWith(*provider_, false, false);
}

void DynamicList::ForceRefreshDataProvider() {
    // An empty provider is ignored here, so what is on screen stays.
    if (provider_ && provider_->GetListCount() != 0) UpdateListWith(*provider_, false, false);
}

void DynamicList::RefreshSoft() {
    // Redraws the rows in place, with no new layout or slot assignment.
    for (auto& item : renderItems_) item->Render();
}

void DynamicList::UpdateItem(int index) {
    if (!provider_ || provider_->GetListCount() == 0 || index < 0) return;
    // A row outside the view has no slot, so GetItem returns null and the row is rendered when it
    // next scrolls in.
    if (DynamicRenderItem* item = GetItem(index)) item->Render();
}

DynamicRenderItem* DynamicList::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(layoutRects_.size())) return nullptr;
    int want = layoutRects_[static_cast<std::size_t>(index)].Index;
    for (auto& item : renderItems_)
        if (item->rect && item->rect->Index == want) return item.get();
    return nullptr;
}

void DynamicList::GetVisibleItems(std::vector<DynamicBaseItem*>& views) const {
    views.clear();
    for (auto& item : renderItems_)
        if (item->rect) views.push_back(item->baseItem());
}

void DynamicList::lateUpdate() {
    RefreshIfDirty();
}

void DynamicList::RefreshIfDirty() {
    if (!initialised_ || !dirty_) return;
    // Cleared before the work, so a callback that requests another update during the refresh gets
    // it next frame, and a refresh that throws is not repeated each frame.
    dirty_ = false;
    try {
        RefreshVisible();
    } catch (const std::exception& e) {
        Report(e);
    }
}

void DynamicList::CollectVisible() {
    visible_.clear();
    const int count = static_cast<int>(layoutRects_.size());
    if (IsNormalList) {
        for (int i = 0; i < count; ++i) visible_.push_back(i);
        return;
    }
    // Rows advance monotonically along the list's axis line by line (while no extra gap is
    // negative), so the lines that meet the viewport are found by bisection.
    bool monotonic =
        std::all_of(SpaceList.begin(), SpaceList.end(), [](float s) { return s >= 0; });
    // Must be the same narrowing as in BuildLayout, because L * n is used to find the first row of
    // a line.
    const int n = std::max(1, std::min(perLineCount_, count));
    const int lines = count == 0 ? 0 : (count + n - 1) / n;
    int first = 0, last = lines;  // candidate lines [first, last)
    if (monotonic && lines > 0) {
        bool hor = m_direction == Direction::Horizontal;
        // Coordinates grow with the line number in horizontal and inverse lists and fall in a
        // top-down one, which swaps the two edge tests.
        bool rising = hor || m_inverse;
        float lo = hor ? visibleRect_.x : visibleRect_.y;
        float hi = lo + (hor ? visibleRect_.width : visibleRect_.height);
        auto start = [&](int L) {
            const eng::Rect& r = layoutRects_[static_cast<std::size_t>(L * n)].r;
            return hor ? r.x : r.y;
        };
        float len = hor ? itemSize_.x : itemSize_.y;
        // A line spans [start, start + len]; it can meet (lo, hi) when start < hi and
        // start + len > lo.
        auto before = [&](int L) { return rising ? start(L) + len <= lo : start(L) >= hi; };
        auto beyond = [&](int L) { return rising ? start(L) >= hi : start(L) + len <= lo; };
        int a = 0, b = lines;
        while (a < b) {
            int m = (a + b) / 2;
            if (before(m))
                a = m + 1;
            else
                b = m;
        }
        first = a;
        last = first;
        while (last < lines && !beyond(last)) ++last;
    }
    for (int L = first; L < last; ++L)
        for (int i = L * n; i < std::min(count, (L + 1) * n); ++i)
            if (layoutRects_[static_cast<std::size_t>(i)].Overlaps(visibleRect_))
                visible_.push_back(i);
}

void DynamicList::RefreshVisible() {
    int count = ListCount();
    if (count == 0) {
        ShowMinIdx = ShowMaxIdx = -1;
        for (auto& item : renderItems_)
            if (!item->rect && item->gameObject) item->gameObject->setActive(false);
        return;
    }
    newlyRendered_.clear();
    auto* content = Content();
    eng::Vec2 pos = content->anchoredPosition();
    // The view moves through the content opposite to the content's own offset. With a viewport
    // height of 200 and content raised by 110, the view's lower edge is at -310.
    if (m_direction == Direction::Horizontal)
        visibleRect_.x = itemSize_.x - pos.x;
    else
        visibleRect_.y = -viewportSize_.y - pos.y;
    CollectVisible();
    std::size_t rows = layoutRects_.size();
    isVisible_.assign(rows, 0);
    if (shown_.size() != rows) shown_.assign(rows, 0);
    for (int i : visible_) isVisible_[static_cast<std::size_t>(i)] = 1;
    std::fill(shown_.begin(), shown_.end(), 0);
    // Rows still in view keep their slots and are not rendered again; the other slots become free
    // for the assignment below.
    for (auto& item : renderItems_) {
        if (!item->rect) continue;
        auto idx = static_cast<std::size_t>(item->rect->Index);
        if (item->rect->Index < 0 || idx >= rows || !isVisible_[idx])
            item->rect.reset();
        else
            shown_[idx] = 1;
    }
    // Nothing visible reads as no rows at all.
    ShowMinIdx = visible_.empty() ? -1 : visible_.front();
    ShowMaxIdx = visible_.empty() ? -1 : visible_.back();
    // Only moves forward, since the slots behind it are taken, so finding free slots costs one
    // walk over them in total.
    std::size_t freeFrom = 0;
    for (int i : visible_) {
        if (shown_[static_cast<std::size_t>(i)]) continue;
        while (freeFrom < renderItems_.size() && renderItems_[freeFrom]->rect) ++freeFrom;
        if (freeFrom == renderItems_.size()) throw GameFrameException("Error");
        DynamicRenderItem& item = *renderItems_[freeFrom];
        item.rect = layoutRects_[static_cast<std::size_t>(i)];
        shown_[static_cast<std::size_t>(i)] = 1;
        // The layout can hold more rows than the list has, as after InitRenderers, which lays out
        // renderCount_ of them. Such rows take a slot but are not rendered.
        if (i < count) newlyRendered_.push_back(&item);
    }
    // Hiding waits until the free slots are handed out, so an object reused in this pass is not
    // switched off and on again.
    for (auto& item : renderItems_)
        if (!item->rect && item->gameObject) item->gameObject->setActive(false);
    for (DynamicRenderItem* item : newlyRendered_) {
        // A slot may still lack its object, for instance when the pool returned none earlier;
        // spawning is tried again here.
        if (!item->gameObject) {
            for (std::size_t k = 0; k < renderItems_.size(); ++k)
                if (renderItems_[k].get() == item) Spawn(static_cast<int>(k));
        }
        if (eng::Object* obj = item->gameObject.get()) {
            obj->setActive(true);
            auto& rt = obj->getOrAdd<eng::RectTransform>();
            // Clears the depth as well, which the two-axis call below does not carry.
            rt.setAnchoredPosition3D({});
            const eng::Rect& r = item->rect->r;
            rt.setAnchoredPosition(m_direction == Direction::Horizontal ? eng::Vec2{r.x, -r.y}
                                                                        : eng::Vec2{r.x, r.y});
        }
        // The object is already active and in place when the view renders and OnNewItemRender
        // runs.
        item->Render();
        ++renderedRows_;
        if (OnNewItemRender) OnNewItemRender(*item);
    }
}

void DynamicList::CenteredWithIndex(int index, float duration) {
    int count = ListCount();
    if (index < 0 || index >= count) {
        eng::log::warning("Locate Index Error ", index);
        // An empty list goes to 0, because clamping to an upper bound of -1 would be invalid.
        index = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    }
    int n = std::max(1, perLineCount_);
    int L = index / n;
    auto* content = Content();
    eng::Vec2 current = content->anchoredPosition();
    eng::Vec2 target = current;
    float vw = viewportSize_.x, vh = viewportSize_.y;
    eng::Vec2 csize = content->rect().size();
    float fl = static_cast<float>(L);
    if (m_direction == Direction::Horizontal) {
        float x = -(S(L) + (fl + 0.5f) * (itemSize_.x + SpacingSize.x) - vw * 0.5f);
        target.x = std::clamp(x, -std::max(0.f, csize.x - vw), 0.f);
    } else if (!m_inverse) {
        float y = S(L) + (fl + 0.5f) * (itemSize_.y + SpacingSize.y) - vh * 0.5f;
        target.y = std::clamp(y, 0.f, std::max(0.f, csize.y - vh));
    } else {
        float y = -(S(L) + (fl + 0.5f) * (itemSize_.y + SpacingSize.y) + vh * 0.5f);
        // Two checks rather than std::clamp: when the content is shorter than the view the bounds
        // cross, and the second check, -vh, then wins.
        if (y < -csize.y) y = -csize.y;
        if (y > -vh) y = -vh;
        target.y = y;
    }
    ScrollTo(target, duration);
    // The scroll listener reacts only to a moving view, so an immediate jump has to ask for its
    // refresh here.
    dirty_ = true;
}

void DynamicList::CenteredWithTwoIndex(int a, int b, float duration) {
    int count = ListCount();
    // Like the one-row centring: a warning, then the rows are clamped into the list (this runs
    // from UI callbacks, which must not throw).
    for (int index : {a, b})
        if (index < 0 || index >= count) {
            eng::log::warning("Locate Index Error ", index);
            break;
        }
    // Must come before the clamps, whose upper bound would be -1 for an empty list.
    if (count == 0) return;
    a = std::clamp(a, 0, count - 1);
    b = std::clamp(b, 0, count - 1);
    bool hor = m_direction == Direction::Horizontal;
    float step = hor ? itemSize_.x + SpacingSize.x : itemSize_.y + SpacingSize.y;
    float across = hor ? viewportSize_.x : viewportSize_.y;
    int n = std::max(1, perLineCount_);
    int La = a / n, Lb = b / n;
    float va = (static_cast<float>(La) + 0.5f) * step - across * 0.5f;
    float vb = (static_cast<float>(Lb) + 0.5f) * step - across * 0.5f;
    // Half the number of lines that fill the view; a zero step gives 0 instead of a division by
    // zero.
    float half = step > 0 ? std::ceil(across / step) * 0.5f : 0.f;
    auto* content = Content();
    eng::Vec2 current = content->anchoredPosition();
    eng::Vec2 csize = content->rect().size();
    float length = hor ? csize.x : csize.y;
    float v;
    auto fa = static_cast<float>(a), fb = static_cast<float>(b), fc = static_cast<float>(count);
    if (half > fa && half < fb)
        v = 0;
    else {
        // Averages the two centring offsets so the rows sit evenly around the middle. With one row
        // per line, step 55 and a view of 200, rows 4 and 6 give 147.5 and 257.5, hence 202.5, the
        // offset that centres row 5.
        v = (va + vb) * 0.5f;
        if (fa > fc - half && fb > fc - half) v = length - across;
    }
    eng::Vec2 target = current;
    // The std::max calls keep the lower bound from rising above the upper one when the content is
    // shorter than the view.
    if (hor)
        target.x = std::clamp(-v, -std::max(0.f, length - across), 0.f);
    else if (!m_inverse)
        target.y = v;
    else
        target.y = std::clamp(-across - v, -std::max(across, length), -across);
    ScrollTo(target, duration);
}

void DynamicList::ScrollTo(eng::Vec2 target, float duration) {
    auto* content = Content();
    // A running scroll is stopped first, or two routines would write the position in turn.
    if (scrollRoutine_) {
        stopRoutine(scrollRoutine_);
        scrollRoutine_ = {};
    }
    // A flick still gliding would carry the content away from the target.
    if (mScrollRect) mScrollRect->stopMovement();
    if (duration <= 0) {
        content->setAnchoredPosition(target);
        return;
    }
    scrollRoutine_ = startRoutine(ScrollRoutine(content->anchoredPosition(), target, duration));
}

eng::Routine DynamicList::ScrollRoutine(eng::Vec2 from, eng::Vec2 to, float duration) {
    float elapsed = 0;
    for (;;) {
        // Waits before the first step, so the animation starts moving at the end of a frame and
        // not inside ScrollTo.
        co_await eng::wait::endOfFrame();
        elapsed += eng::time().deltaTime;
        auto* content = Content();
        // The last step writes the exact target instead of an interpolated value, and drops the
        // handle so that ScrollTo does not try to stop a finished routine.
        if (elapsed >= duration) {
            content->setAnchoredPosition(to);
            dirty_ = true;
            scrollRoutine_ = {};
            co_return;
        }
        // Linear progress: 0.2 s into a 0.5 s scroll gives 0.4 of the way.
        float t = std::clamp(elapsed / duration, 0.f, 1.f);
        content->setAnchoredPosition(from + (to - from) * t);
        dirty_ = true;
    }
}

void DynamicList::onDestroy() {
    if (mScrollRect && scrollListener_) mScrollRect->onValueChanged.removeListener(scrollListener_);
    // Occupied slots are told they are hidden while their views and objects are still attached;
    // disposal and the release of the references follow.
    for (auto& item : renderItems_)
        if (item->rect) item->OnHidden();
    for (auto& view : baseItems_) view->Dispose();
    for (auto& item : renderItems_) item->gameObject = nullptr;
    // The pool may be gone by the time the list is destroyed, so its existence is checked first.
    // Objects go back in reverse order of their slots.
    if (Recycle && GameObjectPoolControl::HasInstance())
        for (auto it = spawnedObjects_.rbegin(); it != spawnedObjects_.rend(); ++it)
            if (*it) GameObjectPoolControl::Recycle(it->get());
}

}  // namespace gf
