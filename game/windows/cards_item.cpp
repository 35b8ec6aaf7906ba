/*
 * Runs the overlay of one board box: it shows the box as open or locked and passes taps to
 * GameControl with the box index. SetData stores the index, and RefreshState reads BoxControl's
 * record to choose the look and bind the matching handlers. On a video box the mask tap goes to
 * the board first and may then be passed on to the video button, whose successful result opens the
 * box. The bound handlers share the alive_ token, so those from before a Dispose do nothing.
 */
#include "game/windows/cards_item.h"

#include "framework/ui/extension/ui_extension.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/box_control.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/event_permeate.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game {

namespace {
// A tap on image that hands the pointer's screen position to handler while the item lives.
void BindTap(eng::Image* image, const std::shared_ptr<bool>& alive,
             std::function<void(eng::Vec2)> handler) {
    if (!image) return;
    // The handler gets only a weak pointer. The item keeps the strong one, so replacing alive_ is
    // enough to silence handlers already bound.
    std::weak_ptr<bool> live = alive;
    gf::UIExtension::AddClick(
        &image->object(),
        gf::UIExtension::PointerDataArgDelegate(
            [live, handler = std::move(handler)](const std::any&, eng::PointerEvent& e) {
                if (live.lock()) handler(e.position);
            }),
        std::any());
}
}  // namespace

void CardsItem::InitializeComponent() {
    canPlayce = Get<eng::Image>("canPlayce");
    noPlayce = Get<eng::Image>("noPlayce");
    objVideoUnlock = Get("objVideoUnlock");
    btnVideoUnlock = eng::Ref<sdk::UIVideoBtn>(Get<sdk::UIVideoBtn>("btnVideoUnlock"));
    imgVideoUnlockMask = Get<eng::Image>("imgVideoUnlockMask");
}

void CardsItem::Dispose() {
    // The old token expires here, before the rest is taken down, while the new one lets a later
    // SetData bind working handlers again.
    alive_ = std::make_shared<bool>(true);
    if (sdk::UIVideoBtn* btn = btnVideoUnlock.get()) btn->RemoveVideoBtnListeners();
    btnVideoUnlock = {};
    maskPermeate = {};
    gf::UIObject::Dispose();
}

void CardsItem::SetData(int index) {
    // Looked up on each SetData, because Dispose clears the reference.
    maskPermeate = eng::Ref<EventPermeate>(
        imgVideoUnlockMask ? imgVideoUnlockMask->object().get<EventPermeate>() : nullptr);
    boxIndex = index;
    RefreshState();
}

void CardsItem::RefreshState() {
    auto& infos = BoxControl::I().boxInfos;
    // An index outside boxInfos leaves the overlay as it is, with its look and handlers unchanged.
    if (boxIndex < 0 || std::size_t(boxIndex) >= infos.size()) return;
    const BoxInfo& box = infos[std::size_t(boxIndex)];
    if (box.IsUnlock()) {
        Unlock();
        return;
    }
    bool video = box.boxUnlockState == BoxUnlockState::VideoUnlock;
    if (objVideoUnlock) objVideoUnlock->setActive(video);
    if (canPlayce) canPlayce->object().setActive(false);
    if (noPlayce) noPlayce->object().setActive(true);
    sdk::UIVideoBtn* btn = btnVideoUnlock.get();
    // Earlier listeners go before new ones are added, so a repeated refresh does not pile them up
    // and have one video answered twice.
    if (btn) btn->RemoveVideoBtnListeners();
    if (video) {
        std::weak_ptr<bool> live = alive_;
        if (btn) {
            // The callbacks capture a bare this, so the token has to be checked before any member
            // is touched.
            btn->AddVideoBtnEvent([this, live](bool ready) {
                if (live.lock()) OnUnlockVideoClick(ready);
            });
            btn->AddVideoPlayCallBack([this, live](bool ok) {
                if (live.lock()) OnUnlockVideoResult(ok);
            });
        }
        BindTap(imgVideoUnlockMask, alive_, [this](eng::Vec2 p) { OnMaskClick(p); });
    } else {
        BindTap(noPlayce, alive_, [this](eng::Vec2 p) { OnLockedClick(p); });
    }
}

// Reached from RefreshState for a box that is already open, and from OnUnlockVideoResult once a
// video has opened it.
void CardsItem::Unlock() {
    BindTap(canPlayce, alive_, [this](eng::Vec2 p) { OnOpenClick(p); });
    if (canPlayce) canPlayce->object().setActive(true);
    if (noPlayce) noPlayce->object().setActive(false);
}

eng::RectTransform* CardsItem::canClickRect() const {
    return canPlayce ? canPlayce->object().get<eng::RectTransform>() : nullptr;
}

void CardsItem::OnOpenClick(eng::Vec2 screenPoint) {
    if (GameControl* board = GameControl::I()) board->CheckClickBoxCard(screenPoint, boxIndex);
}

void CardsItem::OnLockedClick(eng::Vec2 screenPoint) {
    // Locked and open boxes send the same call; what the tap means for a locked one is left to the
    // board.
    OnOpenClick(screenPoint);
}

void CardsItem::OnMaskClick(eng::Vec2 screenPoint) {
    GameControl* board = GameControl::I();
    if (!board) return;
    auto& infos = BoxControl::I().boxInfos;
    // An index outside the list counts as not locked, so such a tap skips the put-back branch and
    // goes on to the ordinary check.
    bool locked = boxIndex >= 0 && std::size_t(boxIndex) < infos.size() &&
                  !infos[std::size_t(boxIndex)].IsUnlock();
    // Cards lifted elsewhere: the tap puts them back and no video starts.
    if (board->curSelectBoxIndex != -1 && locked) {
        board->CheckClickBoxCard(screenPoint, boxIndex);
        return;
    }
    // The board has the first say: only a tap for which CheckClickBoxCard returns true can lead to
    // a video.
    if (!board->CheckClickBoxCard(screenPoint, boxIndex)) return;
    // A test pack plays no video and goes straight to the success path, reward steps included.
    if (AdControl::I().isTestPack) {
        OnUnlockVideoResult(true);
        return;
    }
    if (EventPermeate* permeate = maskPermeate.get()) {
        sdk::UIVideoBtn* btn = btnVideoUnlock.get();
        permeate->PassEventClickEvent(btn ? &btn->object() : nullptr);
    }
}

// Empties the pass-through's target as soon as the button reports its click, whether or not a
// video is ready. The next accepted mask tap hands the button over again.
void CardsItem::OnUnlockVideoClick(bool) {
    if (EventPermeate* permeate = maskPermeate.get()) permeate->target = {};
}

void CardsItem::OnUnlockVideoResult(bool success) {
    // A failed or broken-off video changes nothing: the box stays locked and the guide timer and
    // ad steps keep their values.
    if (!success) return;
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuidLig(false, GuidePos::Default);
    if (GameControl* board = GameControl::I()) board->ResetCheckNeedPopRemoveUICondition();
    BoxControl::I().UnlockVideoBox(boxIndex);
    LevelControl& level = LevelControl::I();
    AdControl& ads = AdControl::I();
    level.curDelayStep = ads.TimedNoAdSteps();
    // Only tiers 2 and 3 reload curStep, from TimedAdStep1 and TimedAdStep2; in other tiers it
    // keeps its value. curDelayStep is set in every tier.
    int tier = level.TimedAdLeveRank();
    if (tier == 2) level.curStep = ads.TimedAdStep1();
    if (tier == 3) level.curStep = ads.TimedAdStep2();
    Unlock();
}

}  // namespace game
