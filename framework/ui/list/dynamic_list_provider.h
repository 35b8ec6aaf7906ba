// Data providers of a dynamic list: the rows, the count, the render slots, and single selection.
#pragma once

#include <vector>

#include "framework/ui/list/dynamic_list.h"

namespace gf {

// Holds the rows of a dynamic list and forwards list operations to whichever list is attached.
// Without one, the forwarding calls do nothing, though the rows can still be edited. The selection
// variant keeps its state in the rows themselves, so a row scrolled out of view stays selected.
// Its render slots carry that state to the views: at once for a row that has a slot, otherwise
// when the row is next rendered.
template <class D>
class DynamicListProvider : public IDynamicListProvider {
public:
    std::vector<D> datas;

    DynamicList* _dynamicList() const override { return list_.get(); }
    void _dynamicList(DynamicList* list) override { list_ = eng::Ref<DynamicList>(list); }
    int GetListCount() const override { return static_cast<int>(datas.size()); }
    // The slot keeps a raw pointer to this provider, so the provider must outlive its slots.
    std::unique_ptr<DynamicRenderItem> CreateRenderItem() override {
        auto item = std::make_unique<DynamicRenderItem>();
        item->dynamicListProvider = this;
        return item;
    }

    // Throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value and
    // throws too.
    D& GetData(int index) { return datas.at(static_cast<std::size_t>(index)); }
    // Returns the first equal row, or -1. D needs operator== only if this is called.
    int IndexOf(const D& d) const {
        for (std::size_t i = 0; i < datas.size(); ++i)
            if (datas[i] == d) return static_cast<int>(i);
        return -1;
    }
    void UpdateList() {
        if (auto* l = list_.get()) l->template UpdateList<D>(*this, false);
    }
    void UpdateListIncrement() {
        if (auto* l = list_.get()) l->template UpdateList<D>(*this, true);
    }
    void UpdateItemData(int index) {
        if (auto* l = list_.get()) l->template UpdateItemData<D>(index);
    }
    void RefreshSoft() {
        if (auto* l = list_.get()) l->RefreshSoft();
    }
    void CenteredWithIndex(int index, float duration) {
        if (auto* l = list_.get()) l->CenteredWithIndex(index, duration);
    }
    void Centered2Top(float duration) { CenteredWithIndex(0, duration); }
    // The guard keeps an empty list from asking for row -1.
    void Centered2Bottom(float duration) {
        if (GetListCount() > 0) CenteredWithIndex(GetListCount() - 1, duration);
    }
    void GetVisibleItems(std::vector<DynamicBaseItem*>& views) const {
        if (auto* l = list_.get()) l->GetVisibleItems(views);
    }

private:
    eng::Ref<DynamicList> list_;
};

class ISelectProvider {
public:
    virtual ~ISelectProvider() = default;
    virtual ISelectData* SelectDataAt(int index) = 0;
};

// The render slot of a selection provider: after rendering a selected row it calls OnSelect.
class DynamicRenderItemSeletion : public DynamicRenderItem {
public:
    IDynamicRenderSelect* dynamicRenderSelect = nullptr;
    ISelectProvider* dynamicListProviderSelection = nullptr;

    // An unselected row triggers no callback here, so a reused view has to clear its selected look
    // in OnRenderer.
    void Render() override {
        DynamicRenderItem::Render();
        if (!rect || !dynamicListProviderSelection) return;
        ISelectData* d = dynamicListProviderSelection->SelectDataAt(rect->Index);
        if (d && d->Selected()) OnSelect();
    }
    // Null when the view does not implement the interface; selecting then changes only the row's
    // flag.
    void OnBaseItemSet() override {
        dynamicRenderSelect = dynamic_cast<IDynamicRenderSelect*>(baseItem());
    }
    void OnSelect() {
        if (dynamicRenderSelect) dynamicRenderSelect->OnSelect();
    }
    void OnDeselect() {
        if (dynamicRenderSelect) dynamicRenderSelect->OnDeSelect();
    }
    void Select(ISelectData& d) {
        if (d.Selected()) return;
        d.Selected(true);
        OnSelect();
    }
    void Deselect(ISelectData& d) {
        if (!d.Selected()) return;
        d.Selected(false);
        OnDeselect();
    }
};

// Single selection over rows of D (D derives ISelectData).
template <class D>
class DynamicListProviderSelection : public DynamicListProvider<D>, public ISelectProvider {
public:
    using Base = DynamicListProvider<D>;

    std::unique_ptr<DynamicRenderItem> CreateRenderItem() override {
        auto item = std::make_unique<DynamicRenderItemSeletion>();
        item->dynamicListProvider = this;
        item->dynamicListProviderSelection = this;
        return item;
    }
    ISelectData* SelectDataAt(int index) override {
        if (index < 0 || index >= Base::GetListCount()) return nullptr;
        return &Base::GetData(index);
    }

    // A negative index is ignored, one past the end throws. With row 1 selected, SetSelect(3, ...)
    // first turns row 3 on, then the loop turns row 1 off and skips row 3 by its hash. The
    // callbacks must not resize datas, because data and other are references into it.
    void SetSelect(int index, bool center, float duration) {
        if (index < 0) return;
        D& data = Base::GetData(index);
        if (auto* slot = Slot(index))
            slot->Select(data);
        else
            data.Selected(true);
        for (int i = 0; i < Base::GetListCount(); ++i) {
            D& other = Base::GetData(i);
            if (!other.Selected() || other.GetHashCode() == data.GetHashCode()) continue;
            Unselect(i, other);
        }
        if (center) Base::CenteredWithIndex(index, duration);
    }
    void KillSelect() {
        for (int i = 0; i < Base::GetListCount(); ++i) {
            D& d = Base::GetData(i);
            if (d.Selected()) Unselect(i, d);
        }
    }

private:
    // Null when no list is attached or no slot shows the row; callers then set the flag without a
    // callback.
    DynamicRenderItemSeletion* Slot(int index) {
        DynamicList* l = Base::_dynamicList();
        return l ? dynamic_cast<DynamicRenderItemSeletion*>(l->GetItem(index)) : nullptr;
    }
    void Unselect(int index, D& d) {
        if (auto* slot = Slot(index))
            slot->Deselect(d);
        else
            d.Selected(false);
    }
};

}  // namespace gf
