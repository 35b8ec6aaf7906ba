/*
 * Builds effects from table rows, keeps the live ones by UID and owns the three roots they can
 * hang under. Show goes through Create, which reads the table when first needed and picks the
 * class, parent and sorting; Show then registers the effect and has onComplete unregister it.
 * Close, CloseAll and Shutdown take effects out of the registry before disposing of them, so
 * nothing changes the map while it is walked. The roots are made on first request and destroyed in
 * Shutdown.
 */
#include "framework/media/effect/effect_module.h"

#include <fmt/format.h>

#include "engine/core/player.h"
#include "engine/render/sorting.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"

namespace gf {

namespace {

// -1 stands for the "Top" layer; any other value is looked up as a sorting layer id.
std::string LayerName(int sortingLayerId) {
    if (sortingLayerId == -1) return "Top";
    return eng::SortingLayers::of(eng::Player::current()).name(sortingLayerId);
}

UIModule* UI() {
    return GameFrameEntry::HaveModule<UIModule>();
}

// With the anchors in opposite corners and no size difference, the rectangle takes its parent's
// size and follows its changes.
void Stretch(eng::RectTransform& rect) {
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setSizeDelta({0, 0});
    rect.setAnchoredPosition({0, 0});
}

}  // namespace

void EffectModule::Init(const Args&) {
    effectDataDic.clear();
    InitDone();
}

// Effects go before the roots, so each one destroys its own object while its parent still stands.
// Clearing isReadData makes the next Create read the table again.
void EffectModule::Shutdown() {
    auto live = std::move(effectDic);
    effectDic.clear();
    for (auto& [uid, effect] : live) effect->Dispose();
    effectDataDic.clear();
    isReadData = false;
    // The loop goes over addresses so that reset empties the members themselves; the root getters
    // then build new ones when asked.
    for (auto* root : {&worldEffectRoot, &uiEffectRoot, &lineEffectRoot}) {
        if (*root) eng::destroy(root->get());
        root->reset();
    }
    IsInit = false;
}

void EffectModule::ReadEffectData() {
    if (isReadData) return;
    // Returns with isReadData still false, so the next Create tries again once the configuration
    // is there.
    if (!ConfigRead::configRes && !AppSetting::UseNewRes) {
        CLog::Error("Effect:配置文件AB资源为null");
        return;
    }
    CLog::EffectLog("Effect:设置特效数据");
    auto rows = ConfigRead::readConfigByName<EffectData>("EffectConfig");
    // A table that gave no rows counts as read and is not tried again. Of rows sharing an id the
    // first stays and the later ones are logged and dropped.
    for (auto& row : rows.value_or(std::vector<EffectData>{})) {
        if (effectDataDic.contains(row.id)) {
            CLog::Error(fmt::format("表[EffectConfig]中有相同键({})", row.id));
            continue;
        }
        const int id = row.id;
        effectDataDic.emplace(id, std::move(row));
    }
    isReadData = true;
}

// Setting the flag keeps ReadEffectData from adding the configured rows to the given table.
void EffectModule::SetEffectData(std::map<int, EffectData> table) {
    effectDataDic = std::move(table);
    isReadData = true;
}

const EffectData* EffectModule::GetEffectDataById(int id) const {
    auto it = effectDataDic.find(id);
    if (it != effectDataDic.end()) return &it->second;
    CLog::Error(fmt::format("未找到ID[{}]为的特效", id));
    return nullptr;
}

std::shared_ptr<BaseEffect> EffectModule::Create(int id, eng::Vec3 pos, eng::Vec3 rot,
                                                 eng::Vec3 targetPos, float flyTime,
                                                 eng::Object* parent, int sortingLayerId,
                                                 int order) {
    ReadEffectData();
    const EffectData* row = GetEffectDataById(id);
    if (!row) return nullptr;
    // Three cases: kTemplateOrder leaves the template's sorting alone, kAutoOrder lets the effect
    // place itself above its parent's canvas, and any other value is an explicit order set below.
    const bool autoOrder = order != kTemplateOrder;
    std::shared_ptr<BaseEffect> effect;
    switch (static_cast<EffectType>(row->type)) {
        // For a line, parent only marks the start: its world position is read once, here, and the
        // object itself goes under the line root. Without a parent there is no start point, so
        // nothing is made.
        case EffectType::Line:
            if (!parent) {
                CLog::Error(fmt::format("线条特效[{}]缺少起点的父节点", id));
                return nullptr;
            }
            effect = BaseEffect::Make<LineEffect>(*row, pos, rot, parent->transform().position(),
                                                  targetPos, LineEffectRoot(), autoOrder);
            break;
        case EffectType::Fly:
            effect = BaseEffect::Make<FlyEffect>(*row, pos, rot, targetPos, flyTime,
                                                 parent ? parent : UIEffectRoot(), autoOrder);
            break;
        case EffectType::Normal:
            effect = BaseEffect::Make<UIEffect>(*row, pos, rot, parent ? parent : UIEffectRoot(),
                                                autoOrder);
            break;
        // Scene effects and unknown types land here, under the world root unless a parent is
        // given.
        default:
            effect = BaseEffect::Make<BaseEffect>(*row, pos, rot,
                                                  parent ? parent : WorldEffectRoot(), autoOrder);
            break;
    }
    // The object may still be loading; SetOrder then stores the values and SetComponent applies
    // them on arrival.
    if (order != kTemplateOrder && order != kAutoOrder)
        effect->SetOrder(LayerName(sortingLayerId), order);
    return effect;
}

// Returns the UID that Get and Close take, or -1 when the id has no row or a line has no parent.
// The registry's pointer keeps the effect alive after this call returns.
int EffectModule::Show(int id, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 targetPos, float flyTime,
                       eng::Object* parent, int sortingLayerId, int order) {
    auto effect = Create(id, pos, rot, targetPos, flyTime, parent, sortingLayerId, order);
    if (!effect) return -1;
    const int uid = effect->UID;
    effectDic[uid] = effect;
    effect->onComplete = [this](BaseEffect& e) { effectDic.erase(e.UID); };
    return uid;
}

// Passes a zero target and no flight time, for kinds that use neither.
int EffectModule::Show(int id, eng::Vec3 pos, eng::Vec3 rot, eng::Object* parent,
                       int sortingLayerId, int order) {
    return Show(id, pos, rot, {}, 0, parent, sortingLayerId, order);
}

int EffectModule::Show(int id, eng::Vec3 pos, eng::Object* parent, int sortingLayerId, int order) {
    return Show(id, pos, {}, {}, 0, parent, sortingLayerId, order);
}

int EffectModule::Show(int id, eng::Object* parent) {
    return Show(id, {}, {}, {}, 0, parent);
}

// The pointer is borrowed from the registry: do not keep it across frames, as the effect may end
// and be freed.
BaseEffect* EffectModule::Get(int uid) const {
    auto it = effectDic.find(uid);
    return it == effectDic.end() ? nullptr : it->second.get();
}

void EffectModule::Close(int uid) {
    auto it = effectDic.find(uid);
    if (it == effectDic.end()) return;
    // This copy keeps the effect alive past the erase, which may drop the last other reference. An
    // effect still loading can be closed too: its late object is destroyed on arrival.
    auto effect = it->second;
    effectDic.erase(it);
    effect->Stop();
}

void EffectModule::CloseAll() {
    auto live = std::move(effectDic);
    effectDic.clear();
    for (auto& [uid, effect] : live) effect->Stop();
}

// 0 is returned for a UID that is no longer live, and also for a live effect whose row has
// duration 0.
double EffectModule::GetEffectDuration(int uid) const {
    auto* effect = Get(uid);
    return effect ? effect->Config.duration : 0;
}

eng::Object* EffectModule::WorldEffectRoot() {
    if (!worldEffectRoot) {
        worldEffectRoot = eng::Object::create("__WorldEffectRoot");
        worldEffectRoot->keepAcrossLoads();
    }
    return worldEffectRoot.get();
}

eng::Object* EffectModule::UIEffectRoot() {
    if (!uiEffectRoot) {
        uiEffectRoot = eng::Object::create("_UIEffectRoot");
        // The parent is chosen once, when the root is made; without a UI canvas at that moment the
        // root stays unparented.
        if (auto* ui = UI(); ui && ui->CanvasObject())
            uiEffectRoot->setParent(ui->CanvasObject(), false);
        Stretch(uiEffectRoot->add<eng::RectTransform>());
    }
    return uiEffectRoot.get();
}

eng::Object* EffectModule::LineEffectRoot() {
    if (!lineEffectRoot) {
        lineEffectRoot = eng::Object::create("_LineEffectRoot");
        if (auto* ui = UI(); ui && ui->UIRoot())
            lineEffectRoot->setParent(&ui->UIRoot()->object(), false);
        Stretch(lineEffectRoot->add<eng::RectTransform>());
        auto& canvas = lineEffectRoot->add<eng::Canvas>();
        // The root sorts by its own values, not those of the canvas above it. A line with
        // automatic order that finds this canvas at 100 gets 101.
        canvas.overrideSorting = true;
        canvas.sortingOrder = 100;
        canvas.sortingLayerName = "Top";
    }
    return lineEffectRoot.get();
}

// LineEffect sends both ends through here, so their distance is in the units the line is scaled
// by. A failed conversion gives (0, 0), which a caller cannot tell from a real point there.
eng::Vec2 EffectModule::WorldToRectLocalPoint(eng::Vec3 world) {
    auto* rect = LineEffectRoot()->get<eng::RectTransform>();
    // The screen point through the camera that draws the UI, then into the root's rectangle.
    const eng::Vec2 screen = eng::worldToScreen(rect->canvas(), world);
    eng::Vec2 local;
    if (!rect->screenPointToLocal(screen, local)) return {0, 0};
    return local;
}

}  // namespace gf
