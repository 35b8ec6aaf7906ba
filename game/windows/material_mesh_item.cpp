/*
 * Shows one formulation in a pooled slot. SetData(int) copies the config row into formulation, and
 * RefreshState later compares its id with the delivered ones to set the tick, so progress can be
 * redrawn without loading the slot again.
 */
#include "game/windows/material_mesh_item.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/extension/ui_extension.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"

namespace game {

void materialMeshItem::InitializeComponent() {
    meshBg = Get<eng::Image>("meshBg");
    gou = Get<eng::Image>("gou");
    imgIcon = Get<eng::Image>("imgIcon");
}

void materialMeshItem::SetData() {
    formulation.reset();
    if (meshBg) meshBg->setColor(kEmptyColor);
    HideIconAndTick();
}

void materialMeshItem::HideIconAndTick() {
    // The icon is hidden by a width of 0 and the tick by its alpha; both objects stay active.
    if (imgIcon)
        if (auto* rect = imgIcon->object().get<eng::RectTransform>())
            rect->setSizeWithCurrentAnchors(eng::Axis::Horizontal, 0);
    gf::UIExtension::SetAlpha(gou, 0.0f);
}

void materialMeshItem::SetData(int formulationId) {
    const gf::FormulationConfig* row = gf::ConfigMgr::Instance().dicFormulation.Find(formulationId);
    if (!row) {
        gf::CLog::Warning(fmt::format("不存在id为{0}的配料", formulationId));
        formulation.reset();
        // A reused slot shows nothing of its last formulation.
        HideIconAndTick();
        return;
    }
    formulation = *row;
    // Scales 0..255 to 0..1 and reads a missing channel as 0: {255, 51} gives 1, 0.2, 0.
    auto channel = [&](std::size_t i) {
        return i < row->boardColor.size() ? float(row->boardColor[i]) / 255.0f : 0.0f;
    };
    if (meshBg) meshBg->setColor({channel(0), channel(1), channel(2), 1});
    if (imgIcon) gf::AtlasExtension::SetSpriteNew(imgIcon, row->imgName, kIconAtlas, true);
    RefreshState();
}

void materialMeshItem::RefreshState() {
    // An empty slot has no id to look for, so its tick stays as SetData left it, hidden.
    if (!formulation) return;
    const std::vector<int>& done = MainLevelPlayUICtrl::I().CurOrderComFormulationIDList();
    bool delivered = std::find(done.begin(), done.end(), formulation->id) != done.end();
    gf::UIExtension::SetAlpha(gou, delivered ? 1.0f : 0.0f);
}

void materialMeshItem::Recycle() {
    eng::Object* object = gameObject.get();
    if (!object) return;
    // Without a pool the object is destroyed instead, so it does not stay behind in the strip.
    if (auto& pool = LevelControl::I().normalPool)
        pool->UnSpawn(object);
    else
        eng::destroy(object);
}

}  // namespace game
