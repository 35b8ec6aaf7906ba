// Card: one ingredient card on the board: its kind, name, icon and card face, a count badge,
// a guide finger, a highlight, and its queued moves (CardMotion) played frame by frame.
// Card objects come from the level's pool under "prefabs/card" and go back to it.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/motion/tween.h"
#include "engine/render/world_renderers.h"
#include "game/play/board/card_motion.h"
#include "game/play/board/card_move_data.h"

namespace game {

class Box;

class Card : public eng::Component {
    ENG_COMPONENT(Card)
public:
    // The icon ("a_b") and the card face ("kapian_" + b) of a formulation.
    static constexpr const char* kIconAtlas = "formulationIcon";

    void fields(eng::Fields& f) override;

    void SetData(int kind);
    void OnBgSpriteChanged(eng::SpriteRenderer& renderer);
    void SetTexLayout(int n);
    void ChangeBelongBox(Box* box, int position, bool relayer);
    void ShowNum(bool show, int n);
    void SetInfoShow(bool show);
    void SetGuidFinger(bool show);
    bool isGuiding() const;
    // Back to the pool (flag not read).
    void Recycle(bool);
    // The landing of a card sent to the cup or the trash.
    void Recycle();
    float MoveComAfterTime() const { return motion.MoveComAfterTime(); }
    float ScaleUpPart() const { return motion.scaleUpPart; }

    void AddMoveTarget(CardMoveData data) { motion.AddMoveTarget(std::move(data)); }
    void ForceStopMove();
    bool isMoving() const { return motion.isMoving; }
    bool HasQueuedMoves() const { return !motion.cardMoveDatas.empty(); }
    // Every frame's motion step, also driven directly by headless benches.
    void StepMotion(float dt);
    // Places the card at rest (zero rotation, unit scale) at a local point.
    void PlaceAt(eng::Vec3 localPos, float scale = 1);

    eng::Ref<eng::MeshText> texName, texNum;
    eng::Ref<eng::SpriteRenderer> icon, iconBg;
    eng::Ref<eng::Object> effectNode, finger;
    eng::Ref<Box> belongBox;
    int index = 0;
    eng::Ref<eng::MeshText> nameRenderer, numRenderer;
    bool isRecycle = false;
    eng::TweenHandle fingerTween;
    int funID = 0;
    CardMotion motion;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    CardBody ReadBody() const;
    void WriteBody(const CardBody& before, const CardBody& after);
    int bgSpriteListener_ = 0;
    eng::Vec3 lastEuler_;  // what the motion last set, so rotation is written only on change
};

}  // namespace game
