// A headless player with a scroll view whose content carries a DynamicList, rows that count
// their renders, and helpers to scroll.
#pragma once

#include <map>
#include <memory>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/ui/list/dynamic_list_provider.h"
#include "framework/ui/list/register.h"
#include "framework/ui/pool/game_object_pool_control.h"
#include "framework/ui/window/register.h"
#include "framework/ui/window/ui_outlet.h"

namespace gf::test {

// Equality compares ids and ignores the selected flag, so Row(3) selected equals Row(3)
// unselected.
struct Row : ISelectData {
    int id = 0;
    bool selected = false;
    explicit Row(int i = 0) : id(i) {}
    bool Selected() const override { return selected; }
    void Selected(bool on) override { selected = on; }
    bool operator==(const Row& o) const { return id == o.id; }
};

// Renders and selection callbacks, per row index, shared by every view of a list.
struct Calls {
    std::map<int, int> renders, selects, deselects;
    int total = 0;
};

// The fixture never builds these views; it passes the type to InitRendererList. They reach its
// counters through the static pointer, so one ListFixture at a time can be counted. While the
// pointer is null the callbacks count nothing.
class RowView : public DynamicBaseItem, public IDynamicRenderSelect {
public:
    static inline Calls* calls = nullptr;
    // Stays -1 until the first render, and a selection callback arriving before that would be
    // counted under key -1.
    int shown = -1;
    void OnCreate(IDynamicListProvider*) override {}
    void OnRenderer(int index) override {
        shown = index;
        // The comma joins both increments into one statement, so the null check guards the total
        // as well.
        if (calls) ++calls->renders[index], ++calls->total;
    }
    void OnSelect() override {
        if (calls) ++calls->selects[shown];
    }
    void OnDeSelect() override {
        if (calls) ++calls->deselects[shown];
    }
};

struct ListSetup {
    // With these defaults three items and two gaps take 3 * 200 + 2 * 20 = 640 of the 700 width; a
    // fourth would need 860.
    eng::Vec2 viewport{700, 1000};
    eng::Vec2 item{200, 180};
    eng::Vec2 spacing{20, 20};
    DynamicList::Direction direction = DynamicList::Direction::Vertical;
    DynamicList::ColumnAlignment alignment = DynamicList::ColumnAlignment::Left;
    bool inverse = false;
    std::vector<float> spaces;
};

struct ListFixture {
    // Declared first, so it is destroyed after the other members.
    eng::Player player{{.headless = true, .width = 1080, .height = 1920, .logToFile = false}};
    Calls calls;
    eng::Ref<eng::Object> canvas;
    // This pointer and the two below are borrowed from components under the canvas and must not be
    // used once it is destroyed.
    eng::ScrollView* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    DynamicList* list = nullptr;
    DynamicListProviderSelection<Row> rows;

    explicit ListFixture(const ListSetup& s = {}) {
        eng::registerUiComponents(player.components());
        RegisterUIWindowComponents(player.components());
        RegisterUIListComponents(player.components());
        eng::startInput(player);
        eng::startUi(player);
        GameObjectPoolControl::I().OnInit();
        RowView::calls = &calls;
        canvas = eng::Object::create("Canvas");
        canvas->add<eng::Canvas>();
        auto view = eng::Object::create("Viewport", canvas.get());
        auto& vrt = view->add<eng::RectTransform>();
        vrt.setSizeDelta(s.viewport);
        view->add<eng::RectClip>();
        scroll = &view->add<eng::ScrollView>();
        auto contentObj = eng::Object::create("Content", view.get());
        content = &contentObj->add<eng::RectTransform>();
        // Anchored to both top corners with a zero size delta, the content is as wide as the
        // viewport and starts with no height.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0, 1});
        content->setSizeDelta({0, 0});
        scroll->content = eng::Ref<eng::RectTransform>(content);
        scroll->viewport = eng::Ref<eng::RectTransform>(&vrt);
        auto prefab = eng::Object::create("Item", contentObj.get());
        auto& prt = prefab->add<eng::RectTransform>();
        prefab->add<UIOutlet>();
        prt.setSizeDelta(s.item);
        list = &contentObj->add<DynamicList>();
        list->mScrollRect = eng::Ref<eng::ScrollView>(scroll);
        list->prefabItem = eng::Ref<eng::Object>(prefab.get());
        list->SpacingSize = s.spacing;
        list->m_direction = s.direction;
        list->m_ColumnAlignment = s.alignment;
        list->m_inverse = s.inverse;
        list->SpaceList = s.spaces;
    }
    ~ListFixture() {
        // Cleared before the tree goes, so a callback during teardown can't write into counters
        // that are about to die.
        RowView::calls = nullptr;
        eng::destroy(canvas.get());
        player.runFrames(1);
        // A test may have disposed the pool already; asking first avoids calling I() without an
        // instance.
        if (GameObjectPoolControl::HasInstance()) GameObjectPoolControl::I().OnDispose();
    }
    void fill(int count) {
        // Ids run from 0 to count - 1 and so match the row indices. The list is not told; init
        // does that with UpdateList.
        rows.datas.clear();
        for (int i = 0; i < count; ++i) rows.datas.emplace_back(i);
    }
    void init(int count) {
        fill(count);
        list->InitRendererList<Row, RowView>(rows);
        rows.UpdateList();
        player.runFrames(1);
    }
    // Rows shown by slots now.
    std::vector<int> shownRows() const {
        // Slots without a rect are skipped. Sorting makes the result independent of slot order,
        // and a row held by two slots would appear twice.
        std::vector<int> out;
        for (auto& item : list->renderItems())
            if (item->rect) out.push_back(item->rect->Index);
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace gf::test
