// GuideControl: the first-time guide's steps, read from the guide table, and the saved flag
// that ends it for good.
#pragma once

#include <string>

#include "engine/ui/rect_transform.h"
#include "framework/kernel/datamgr/control_base.h"
#include "game/play/guide/guide_manager.h"

namespace game {

enum class GuideTargetType {
    Box = 0,
    MilkCup = 101,
    Garbage = 102,
    PutCardBtn = 103,
    ItemBtn = 104
};

class GuideControl : public gf::ControlBase<GuideControl> {
public:
    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    // The saved flag; without a guide record (no data managers) the guide counts as over.
    bool GuideIsOver() const;
    void SetGuideIsOver(bool over);
    // The step on screen wants the text panel: the item button and the trash steps.
    bool showBgTex() const {
        return curGuideTargetT == GuideTargetType::ItemBtn ||
               curGuideTargetT == GuideTargetType::Garbage;
    }
    // Shows the current step, or ends the guide when the table has no row for it.
    void CheckGuide();
    // A target was activated; true when it ended the step on screen.
    bool GuideOver(GuideTargetType targetType, int param);
    // Opens (or updates) the guide window round a target for the current step.
    void StartGuide(eng::RectTransform* target, int animIndex);

    int guideStep = 0;
    bool isInGuiding = false;
    GuideTargetType curGuideTargetT = GuideTargetType::Box;
    // The current step waits for a tap on the cup (kept with curGuideTargetT).
    bool isMilkCupGuide = false;
    int guideTargetParam = 0;
    std::string guideText;

private:
    GuideManager* Manager() const;
    void SetTarget(GuideTargetType type, int param);
};

}  // namespace game
