/*
 * Runs the first-time guide one configured step at a time. CheckGuide finds the row for guideStep,
 * turns it into a target and calls StartGuide, which shows the hole, hands and text. When the
 * player acts, GuideOver compares the action with the current target, advances the step and calls
 * CheckGuide again, until no row is left and the guide is saved as over. isInGuiding is true only
 * while a step is on show.
 */
#include "game/play/guide/guide_control.h"

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/media/lang/lang_module.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_targets.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"

namespace game {

namespace {
// Splits guideTarParam into two ranges: 3 means Box with parameter 3, while 100 and above is
// itself a GuideTargetType value with parameter 0.
constexpr int kFirstTargetCode = 100;
constexpr float kCornerRadius = 30;
constexpr float kMaskAlpha = 0.5f;
constexpr float kDesignHeight = 1920;

// The second hand and rotation are read only when twoHands is set.
struct StepPlacement {
    bool twoHands;
    eng::Vec2 hand[2];
    eng::Vec3 rotation[2];
    eng::Vec2 text;
};
// Hands and texts of steps 0 to 5, in the guide window's local units.
constexpr StepPlacement kPlacements[] = {
    {false, {{50, -80}}, {{0, 0, 0}}, {148, 580}},
    {false, {{50, -80}}, {{0, 0, 0}}, {356, 580}},
    {false, {{50, -80}}, {{0, 0, 0}}, {360, 580}},
    {false, {{60, -60}}, {{0, 0, 0}}, {-130, -418}},
    {true, {{-600, 68}, {-140, 82}}, {{0, 0, 76}, {0, 180, 76}}, {-228, 478}},
    {false, {{228, 50}}, {{0, 0, 76}}, {146, 420}},
};
// Stands in when there is no GuideManager. It starts as over, so no guide begins without a record
// to save it in.
GuideData fallbackOver{true};
}  // namespace

// Goes back to step 0 but leaves the saved over flag alone. The step lives only in this control,
// so a guide broken off halfway starts again from its first step.
void GuideControl::OnInit() {
    guideStep = 0;
    isInGuiding = false;
    SetTarget(GuideTargetType::Box, 0);
    guideText.clear();
}

void GuideControl::OnDispose() {
    OnInit();
}

GuideManager* GuideControl::Manager() const {
    for (const auto& m : gf::DataManagerPool::Instance().Models())
        if (auto* g = dynamic_cast<GuideManager*>(m.get())) return g;
    return nullptr;
}

bool GuideControl::GuideIsOver() const {
    GuideManager* m = Manager();
    return m ? m->data.guideIsOver : fallbackOver.guideIsOver;
}

// Saves at once when there is a manager; otherwise the flag lasts only in memory.
void GuideControl::SetGuideIsOver(bool over) {
    if (GuideManager* m = Manager()) {
        m->data.guideIsOver = over;
        m->OnSave();
        return;
    }
    fallbackOver.guideIsOver = over;
}

// Change the target only through here, so that isMilkCupGuide stays in line with the type.
void GuideControl::SetTarget(GuideTargetType type, int param) {
    curGuideTargetT = type;
    guideTargetParam = param;
    isMilkCupGuide = type == GuideTargetType::MilkCup;
}

void GuideControl::CheckGuide() {
    if (GuideIsOver() || isInGuiding) return;
    const gf::GuideConfig* row = nullptr;
    // The loop does not stop at a match, so if two rows share a step the last one visited wins.
    for (const auto& [id, r] : gf::ConfigMgr::Instance().dicGuide)
        if (r.guideStep == guideStep) row = &r;
    // Running out of rows is what ends the guide: with rows for steps 0 to 5, reaching step 6
    // marks it over, closes the window and starts the weak guide's timer.
    if (!row) {
        SetGuideIsOver(true);
        ForceGuideCtrl::I().CloseForceGuideUI();
        LevelControl& level = LevelControl::I();
        level.ShowTip(level.langConfigHelper.guide_1007(), false, UIType::GuideOverTip);
        WeakGuideControl::I().StarTimer();
        return;
    }
    if (row->guideTarParam < kFirstTargetCode)
        SetTarget(GuideTargetType::Box, row->guideTarParam);
    else
        SetTarget(GuideTargetType(row->guideTarParam), 0);
    guideText = LevelControl::I().langConfigHelper.LangModule_P().Get(row->guideTex);
    eng::RectTransform* target = GuideTargetRect(curGuideTargetT, guideTargetParam);
    if (!target) {
        // Nothing to point at (the level window is not up): the step waits for the next check.
        gf::CLog::Warning("引导目标不存在：" + std::to_string(row->guideTarParam));
        return;
    }
    StartGuide(target, row->guideAnimIndex);
}

// The extra height and offset depend on the step. Offsets scale with the root's height: at 2400
// units, steps 0 and 1 move the hole by 2400 * 14 / 1920 = 17.5 and step 2 by 45; later steps only
// add 10 to the height.
void GuideControl::StartGuide(eng::RectTransform* target, int animIndex) {
    if (!target) return;
    float width = target->rect().width, height = target->rect().height, yOffset = 0;
    eng::RectTransform* root = LevelControl::I().UIRoot();
    float rootHeight = root ? root->rect().height : kDesignHeight;
    if (guideStep <= 1) {
        height += 40;
        yOffset = rootHeight * 14 / kDesignHeight;
    } else if (guideStep == 2) {
        height += 90;
        yOffset = rootHeight * 36 / kDesignHeight;
    } else {
        height += 10;
    }
    ForceGuideCtrl& ctrl = ForceGuideCtrl::I();
    ctrl.ShowGuiRectView(target, nullptr, width, height, kCornerRadius, kMaskAlpha, yOffset,
                         animIndex);
    // The hole is shown first because the hand and text setters need an open window. A step beyond
    // the table still gets its hole, but no new hands or text.
    if (guideStep >= 0 && guideStep < int(std::size(kPlacements))) {
        const StepPlacement& p = kPlacements[guideStep];
        if (p.twoHands)
            ctrl.SetHandRectPos(std::vector<eng::Vec2>{p.hand[0], p.hand[1]},
                                std::vector<eng::Vec3>{p.rotation[0], p.rotation[1]});
        else
            ctrl.SetHandRectPos(p.hand[0], p.rotation[0]);
        ctrl.SetGuideTexShow(guideText, p.text);
    }
    isInGuiding = true;
}

// Only the exact target counts: finishing Box 3 while the guide waits for Box 2 returns false and
// changes nothing.
bool GuideControl::GuideOver(GuideTargetType targetType, int param) {
    if (!isInGuiding || targetType != curGuideTargetT || param != guideTargetParam) return false;
    // Must be cleared before CheckGuide, which returns at once while a step is on show.
    isInGuiding = false;
    ++guideStep;
    CheckGuide();
    return true;
}

}  // namespace game
