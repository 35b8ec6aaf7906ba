// What a dynamic list shows: data providers, render slots and the views that fill them.
//
//   struct Row { int id; };
//   class RowView : public gf::DynamicBaseItem {
//       void OnCreate(gf::IDynamicListProvider*) override {}
//       void OnRenderer(int index) override { ... provider->GetData(index) ... }
//   };
//   gf::DynamicListProvider<Row> rows;
//   rows.datas = {...};
//   list->InitRendererList<Row, RowView>(rows);
//   rows.UpdateList();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

#include "engine/core/ref.h"
#include "framework/ui/window/base_item.h"

namespace gf {

class DynamicList;
class DynamicRenderItem;

// One laid-out row: a rectangle in content coordinates and the data index it shows.
struct LayoutRect {
    eng::Rect r;
    int Index = 0;
    float x() const { return r.x; }
    float y() const { return r.y; }
    float width() const { return r.width; }
    float height() const { return r.height; }
    // Open intervals: touching edges do not overlap.
    bool Overlaps(const eng::Rect& o) const { return r.overlaps(o); }
    bool Overlaps(const LayoutRect& o) const { return r.overlaps(o.r); }
    std::string ToString() const;
};

class IDynamicListProvider {
public:
    virtual ~IDynamicListProvider() = default;
    virtual DynamicList* _dynamicList() const = 0;
    virtual void _dynamicList(DynamicList* list) = 0;
    virtual int GetListCount() const = 0;
    virtual std::unique_ptr<DynamicRenderItem> CreateRenderItem() = 0;
};

// A view a list reuses: OnCreate once, OnRenderer whenever it shows a row. Its object belongs
// to the pool, so Dispose forgets it without destroying it.
class DynamicBaseItem : public BaseItem {
public:
    virtual void OnCreate(IDynamicListProvider* provider) = 0;
    virtual void OnRenderer(int index) = 0;
    void Dispose() override { UIObject::Dispose(); }
};

class IDynamicHidden {
public:
    virtual ~IDynamicHidden() = default;
    virtual void OnHidden() = 0;
};

class IDynamicRenderSelect {
public:
    virtual ~IDynamicRenderSelect() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeSelect() = 0;
};

class ISelectData {
public:
    virtual ~ISelectData() = default;
    virtual bool Selected() const = 0;
    virtual void Selected(bool on) = 0;
    // Entries are told apart by this (the address unless a row says otherwise).
    virtual std::size_t GetHashCode() const { return reinterpret_cast<std::size_t>(this); }
};

// One pooled item object linked to one view; rect is the row it shows, none when free.
class DynamicRenderItem {
public:
    virtual ~DynamicRenderItem() = default;
    IDynamicListProvider* dynamicListProvider = nullptr;
    eng::Ref<eng::Object> gameObject;
    IDynamicHidden* hiddenListener = nullptr;
    std::optional<LayoutRect> rect;

    DynamicBaseItem* baseItem() const { return baseItem_; }
    void baseItem(DynamicBaseItem* view);
    virtual void Render();
    virtual void OnBaseItemSet() {}
    void OnHidden() {
        if (hiddenListener) hiddenListener->OnHidden();
    }

private:
    DynamicBaseItem* baseItem_ = nullptr;
};

}  // namespace gf
