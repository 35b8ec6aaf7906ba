// Box: one slot of the board: a stack of cards drawn on the box's background, the face of a
// locked box, and the box's queue of card moves released one per 0.05 s. Its cards and its
// saved list of kinds (BoxInfo::CardIDs) always hold the same kinds in the same order.
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/render/world_renderers.h"
#include "game/play/board/box_state.h"
#include "game/play/board/card_move_data.h"

namespace game {

class Card;

class Box : public eng::Component {
    ENG_COMPONENT(Box)
public:
    static constexpr float PlayMoveAudioGapT = 0.3f;
    static constexpr float PlayMoveAudioT = 0.5f;
    // Where the card at position i rests, in the background's space.
    static eng::Vec3 SlotPoint(int i) { return {0.01f, 0.06f + 0.1f * float(i), 0}; }

    void fields(eng::Fields& f) override;

    // BoxControl's record of this box.
    BoxInfo& boxInfo() const;
    std::vector<int>& CardIDs() const;

    void SetPos(eng::Vec2 screenPoint);
    void RefreshLockSprites();
    void RefreshLockShow();
    void InitCards();
    void OnCardSpawned(eng::Object* object);

    void AddCard(Card* card, eng::Vec3 direction, std::function<void()> callback);
    void RemoveCard(int position);
    void RemoveCardTo(int position, eng::Vec3 worldTarget, eng::Vec3 direction, float targetScale,
                      std::function<void()> callback, bool relayout);
    void RemoveCardTo(Card* card, eng::Vec3 worldTarget, eng::Vec3 direction, float targetScale,
                      std::function<void()> callback, bool relayout);
    void RemoveCardByFunID(int kind);
    void RemoveAllCards();
    void ResetBox();
    void ForceComCardAnim();
    void ResetCardPos();
    void SetCardInfoShow();

    void TopCardUp();
    void TopCardDown();
    void CheckCurTopUp();
    void PutTopCardTo(Box& target);
    void OnMoveArrived();
    void StopMoveAudio(bool);
    void OnMoveSourceDone();
    void PlayNoCanAnim();
    void SetEffectAtTopCard(eng::Object& effect);

    // The kinds of the cards the box shows, bottom to top: what every rule of the box answers
    // from. The saved list may run longer while the box builds its cards or while a run that
    // completes an order is still on its way to the cup.
    const std::vector<int>& ShownKinds() const;
    bool CheckCanPutTo(const Box& target) const;
    int GetTopCardID() const;
    bool CheckIsSameCard() const;
    int GetCanInCardNum() const;
    bool AllCardIsWaitMove(bool checkCup) const;
    // Every frame's step (queue release and move sound), also driven by headless benches.
    void Step(float dt);

    eng::Ref<eng::Object> objVideoLockState;
    eng::Ref<eng::MeshText> texCollectLable;
    eng::Ref<eng::Object> texPassLable;
    eng::Ref<eng::SpriteRenderer> spriteRendererLock, spriteRendererBg, adImage;
    eng::Ref<eng::ClipPlayer> noCanAnim;
    int index = 0;
    std::vector<eng::Ref<Card>> cards;
    bool isInitOver = false;
    bool isSpawning = false;
    eng::RoutineHandle loadRoutine;
    bool hasLoadRoutine = false;
    std::vector<CardMoveData> cardMoveDatas;
    float moveGapTimer = 0;
    float moveGap = 0.05f;
    int upNum = 0;
    bool isMoveAudioOn = false;
    float moveAudioTimer = 0;
    std::vector<eng::Ref<Card>> incomingCards;

protected:
    void awake() override;
    void update() override;

private:
    eng::Routine BuildCards();
    eng::Object* CardParent() const;
    float IncomingRemainingTime() const;
    mutable std::vector<int> shownKinds_;
};

}  // namespace game
