/*
 * Connects the template's named nodes to the board and the level controls, and turns state changes
 * into what the window shows. InitializeComponent fills the outlet pointers, and Awake hands some
 * of them to the MainLevelPlayUICtrl singleton. Refresh lays the places out and then binds them,
 * while OpenLater gives the board its screen points and registers message listeners and click
 * handlers. CloseBefore takes the listeners away again, but the click handlers stay bound for the
 * next opening. Outlets may be null, so they are tested before they are dereferenced.
 */
#include "game/windows/main_level_play_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/player.h"
#include "engine/motion/motion.h"
#include "engine/ui/ui_system.h"
#include "framework/data/clog.h"
#include "framework/data/string_tools.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/layout/layouts.h"
#include "framework/ui/screen/adaptive_bangs.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/box.h"
#include "game/play/board/cards_mesh_group.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/event_permeate.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/cards_item.h"
#include "game/windows/main_level_play_ui_layout.h"
#include "game/windows/window_text_keys.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game::MainMenu {

namespace {

constexpr const char* kSortingLayer = "UIWindow";

// The popups this window opens belong to other windows' code: they are opened by class name,
// and one that this build does not carry is a warning, not a failure.
void OpenWindow(const char* className, gf::Args args = gf::Args()) {
    // Without a UI module the call does nothing, not even a warning.
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    if (!ui) return;
    try {
        // Only GameFrameException is turned into a warning; an exception of another type still
        // reaches the tap handler that called this.
        ui->Open("game.MainMenu", className, std::move(args));
    } catch (const gf::GameFrameException& e) {
        gf::CLog::Warning(e.what());
    }
}

// Takes null, so the result of a component lookup can be passed straight in, as Awake does with
// the canvas of timerText.
void ToSortingLayer(eng::Canvas* canvas) {
    if (canvas) canvas->sortingLayerName = kSortingLayer;
}

// Gives null for a null component, a destroyed one and one without a RectTransform alike, so
// callers need a single check.
eng::RectTransform* RectOf(const eng::Component* c) {
    return c && !c->destroyed() ? c->object().get<eng::RectTransform>() : nullptr;
}

// The setting, collection, deal and add-card handlers drop their tap while this is true. The cup,
// trash, board and click mask handlers do not ask it.
bool FlyMask() {
    return MainLevelPlayUICtrl::I().flyMaskIsShow;
}

// Puts a UI object at a world position that the next layout keeps: a rect the layout has not
// written yet would be put back where its anchors say, so it is written once first.
void MoveToWorld(eng::Object& object, eng::Vec3 world) {
    if (auto* rect = object.get<eng::RectTransform>())
        rect->setAnchoredPosition(rect->anchoredPosition());
    // This has to come last: writing the anchored position afterwards would replace the world
    // position.
    object.transform().setPosition(world);
}

void ClickSound() {
    AudioControl::I().PlayAudio(AudioDefine::click);
}

}  // namespace

mainLevelPlayUI::mainLevelPlayUI() {
    UINode = gf::EUINode::UIWindow;
    OpenAnim = gf::EUIAnim::None;
    CloseAnim = gf::EUIAnim::None;
}

// The strings must match the node names in the template exactly, odd spellings such as "gartbage"
// and "imgMagentMask" included, so a rename has to be made on both sides.
void mainLevelPlayUI::InitializeComponent() {
    setBtn = Get<eng::Button>("setBtn");
    bg = Get<eng::Image>("bg");
    IllustratedBtn = Get<eng::Button>("IllustratedBtn");
    finishRecordText = Get<eng::Text>("finishRecordText");
    materialsGroup = Get<eng::RectTransform>("materialsGroup");
    img_huo = Get<eng::Image>("img_huo");
    bucket = Get<eng::Canvas>("bucket");
    lid = Get<eng::Canvas>("lid");
    img_ka = Get<eng::Canvas>("img_ka");
    img_tong = Get<eng::Canvas>("img_tong");
    cardsContent = Get<cardsMeshGroup>("cardsContent");
    magnetPropBtn = Get<sdk::UIVideoBtn>("magnetPropBtn");
    arrangePropBtn = Get<sdk::UIVideoBtn>("arrangePropBtn");
    foodTransportBtn = Get<eng::Button>("foodTransportBtn");
    foodTransportNum = Get<eng::Text>("foodTransportNum");
    gartbage = Get<eng::Image>("gartbage");
    middle = Get<eng::Image>("middle");
    materialsOrgin = Get("materialsOrgin");
    materialsGroupOri = Get<eng::RectTransform>("materialsGroupOri");
    objGarbageEff = Get("objGarbageEff");
    imgMagentMask = Get<eng::Image>("imgMagentMask");
    imgArrangeMask = Get<eng::Image>("imgArrangeMask");
    imgMagnetPropBtnAD = Get<eng::Image>("imgMagnetPropBtnAD");
    imgArrangePropBtnAD = Get<eng::Image>("imgArrangePropBtnAD");
    imgMagnetProp = Get<eng::Image>("imgMagnetProp");
    imgArrangeProp = Get<eng::Image>("imgArrangeProp");
    btnAddWaitCard = Get<eng::Button>("btnAddWaitCard");
    guidFinger = Get<eng::Canvas>("guidFinger");
    clearFW = Get("clearFW");
    timerText = Get<eng::Text>("timerText");
    clickMask = Get<eng::Image>("clickMask");
    milkTeaCup = Get<eng::RectTransform>("milkTeaCup");
    UpContent = Get("UpContent");
    DownContent = Get("DownContent");
}

void mainLevelPlayUI::Awake() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    // Looked up once and kept, because CloseBefore clears the targets of both components through
    // these pointers.
    magnetMaskPermeate = imgMagentMask ? imgMagentMask->object().get<EventPermeate>() : nullptr;
    arrangeMaskPermeate = imgArrangeMask ? imgArrangeMask->object().get<EventPermeate>() : nullptr;

    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    // The clip player and the canvas group are taken from the parent of materialsGroup, while the
    // grid layout that Refresh hands over sits on materialsGroup itself. Reparenting the group in
    // the template therefore changes what the controller animates.
    eng::Object* strip = materialsGroup ? materialsGroup->object().parent() : nullptr;
    ctrl.materialMeshItemParentAnim =
        eng::Ref<eng::ClipPlayer>(strip ? strip->get<eng::ClipPlayer>() : nullptr);
    ctrl.materialMeshItemParentCanvas =
        eng::Ref<eng::CanvasGroup>(strip ? strip->get<eng::CanvasGroup>() : nullptr);
    ctrl.materialMeshItemOriParent = eng::Ref<eng::RectTransform>(materialsGroupOri);
    ctrl.materialMeshItemOriObj =
        eng::Ref<eng::Object>(materialsGroupOri ? materialsGroupOri->object().parent() : nullptr);
    ctrl.garbageAnim =
        eng::Ref<eng::ClipPlayer>(gartbage ? gartbage->object().get<eng::ClipPlayer>() : nullptr);

    ToSortingLayer(bucket);
    ToSortingLayer(lid);

    if (guidFinger) {
        eng::Object& finger = guidFinger->object();
        // One pulse lasts a second: half a second down to scale 0.5 and half a second back to 1,
        // repeated without end. It is built once for the life of the window and left paused with
        // the finger hidden; SetGuidLig plays and pauses it, and Dispose kills it.
        fingerPulse = eng::sequence();
        fingerPulse->append(
            eng::tweenScale(finger, eng::Vec3{0.5f, 0.5f, 0.5f}, 0.5f)->setEase(eng::Ease::Linear));
        fingerPulse->append(
            eng::tweenScale(finger, eng::Vec3{1, 1, 1}, 0.5f)->setEase(eng::Ease::Linear));
        fingerPulse->setLoops(-1).linkTo(finger);
        fingerPulse->pause();
        finger.setActive(false);
        ToSortingLayer(guidFinger);
    }

    if (clearFW) clearFW->setActive(false);
    if (timerText) ToSortingLayer(timerText->object().get<eng::Canvas>());
    ToSortingLayer(img_ka);
    ToSortingLayer(img_tong);
}

// Reads the current state of the UI objects. Whatever is missing keeps the default of the struct:
// without a UI root the screen counts as 1080 x 1920, whose ratio equals kWideRatio and so is not
// treated as tall.
LevelPlayLayoutInput mainLevelPlayUI::LayoutInput() const {
    LevelPlayLayoutInput in;
    if (eng::RectTransform* root = LevelControl::I().UIRoot()) {
        eng::Vec2 size = root->size();
        in.rootWidth = size.x;
        in.rootHeight = size.y;
        // The anchored y is passed on only for a notch at one end. With IsDoubleEnded set the flag
        // stays false, and the solver works with an inset of 0.
        if (auto* bangs = root->object().get<gf::AdaptiveBangs>();
            bangs && bangs->IsNeedAdaptiveBangs && !bangs->IsDoubleEnded) {
            in.oneEndedNotch = true;
            in.notchAnchoredY = root->anchoredPosition().y;
        }
    }
    if (eng::RectTransform* grid = RectOf(cardsContent)) in.gridY = grid->anchoredPosition().y;
    if (finishRecordText)
        if (eng::Object* parent = finishRecordText->object().parent())
            if (auto* rect = parent->get<eng::RectTransform>())
                in.counterParentY = rect->anchoredPosition().y;
    if (UpContent)
        if (auto* rect = UpContent->get<eng::RectTransform>()) in.upY = rect->anchoredPosition().y;
    if (DownContent)
        if (auto* rect = DownContent->get<eng::RectTransform>())
            in.downY = rect->anchoredPosition().y;
    // This count decides how many positions the solver returns, and ApplyLayout relies on it when
    // it indexes them by the same list.
    in.places = cardsContent ? int(cardsContent->cardsMeshItem.size()) : 0;
    return in;
}

// Writes the solved positions to the UI. Repeating it on a tall screen does not push the groups
// further out each time, because the solver works out their y afresh there instead of adding to
// the current one.
void mainLevelPlayUI::ApplyLayout() {
    LevelPlayLayout layout = SolveLevelPlayLayout(LayoutInput());
    if (eng::RectTransform* grid = RectOf(cardsContent)) {
        grid->setSizeWithCurrentAnchors(eng::Axis::Vertical, layout.gridHeight);
        // layout.places has one entry for each element of cardsMeshItem, null ones included, so j
        // stays in range and a missing place does not shift the ones after it.
        for (std::size_t j = 0; j < cardsContent->cardsMeshItem.size(); ++j)
            if (eng::Object* place = cardsContent->cardsMeshItem[j].get())
                if (auto* rect = place->get<eng::RectTransform>())
                    rect->setAnchoredPosition(layout.places[j]);
    }
    // On other screens the solver hands back the y values it was given, so there is nothing to
    // move.
    if (!layout.tall) return;
    // Changes y only; the x of the group stays as it is.
    auto moveY = [](eng::Object* group, float y) {
        if (!group) return;
        if (auto* rect = group->get<eng::RectTransform>())
            rect->setAnchoredPosition({rect->anchoredPosition().x, y});
    };
    moveY(UpContent, layout.upY);
    moveY(DownContent, layout.downY);
}

void mainLevelPlayUI::Refresh() {
    ApplyLayout();
    // The places' screen points are read at once: solve the new layout first.
    if (eng::Player::hasCurrent()) eng::UiSystem::of(eng::Player::current()).layout();
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    // The binding has to follow the layout pass above, since it works with the places where they
    // now stand. Without a grid an empty list is bound.
    ctrl.BindCardsItems(cardsContent ? cardsContent->Places() : std::vector<eng::Object*>{});
    ctrl.materialMeshItemParent = eng::Ref<gf::GridLayout_M>(
        materialsGroup ? materialsGroup->object().get<gf::GridLayout_M>() : nullptr);
    // The strip of the first order is loaded with false; OnStartNextOrderRefresh passes true when
    // a later order replaces it.
    ctrl.LoadMaterialMeshItems(false);
    ctrl.RefreshWaitCard();
    RefreshTopOrderShow();
    SetCupLig(false);
    // Only the alpha changes, so the ad images stay active objects that other code can still
    // reach.
    if (AdControl::I().isTestPack) {
        gf::UIExtension::SetAlpha(imgMagnetPropBtnAD, 0.0f);
        gf::UIExtension::SetAlpha(imgArrangePropBtnAD, 0.0f);
    }
    // The flag lives in a singleton that outlasts this window. Left set from before, it would make
    // OnDealClick and the other handlers that test it ignore taps.
    ctrl.flyMaskIsShow = false;
}

// Runs on every opening, so the parts that must not happen twice are held back by flags:
// listening_ is reset on close, bound_ is not.
void mainLevelPlayUI::OpenLater() {
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    ctrl.PlayGameMusic();
    // The board gets screen points measured from the UI objects, so these objects must already be
    // in their final positions. A missing outlet leaves the matching point of the board untouched.
    if (GameControl* board = GameControl::I()) {
        if (foodTransportBtn)
            board->SetCardBornPoint(MainLevelPlayUICtrl::UIScreenPoint(foodTransportBtn->object()));
        if (milkTeaCup)
            board->SetCupPoint(MainLevelPlayUICtrl::UIScreenPoint(milkTeaCup->object()));
        if (gartbage) board->SetTrashPoint(MainLevelPlayUICtrl::UIScreenPoint(gartbage->object()));
    }
    if (!listening_) {
        listening_ = true;
        // The handlers are stored in members of this window and in the dispatcher. A shared
        // pointer captured in them would keep the window alive through itself; the weak one turns
        // a late message into a no-op.
        std::weak_ptr<BaseUI> weak = shared_from_this();
        nextOrderHandler_ = [weak](const gf::Args& args) {
            if (auto self = std::static_pointer_cast<mainLevelPlayUI>(weak.lock()))
                self->OnStartNextOrderRefresh(args);
        };
        // The handler is kept in a field because CloseBefore has to pass the same one to
        // RemoveEventListener.
        gf::MsgDispatcher::AddEventListener("StartNextOrderRefresh", nextOrderHandler_);
        // The last order of a level starts no next one: the counter counts it when it is served.
        orderServedHandler_ = [weak](const gf::Args&) {
            if (auto self = std::static_pointer_cast<mainLevelPlayUI>(weak.lock()))
                self->DrawOrderCounter(LevelControl::I().CurOrderIndex());
        };
        gf::MsgDispatcher::AddEventListener("ComOneOrder", orderServedHandler_);
    }
    // bound_ is never set back, so one window object binds its clicks once. Without it, each
    // reopening would add the handlers again and one tap could act several times.
    if (!bound_) {
        bound_ = true;
        std::weak_ptr<BaseUI> weak = shared_from_this();
        // Wraps a member function as a click callback that locks the weak pointer first, so a
        // click arriving after the window is gone does nothing.
        auto call = [weak](void (mainLevelPlayUI::*fn)()) {
            return [weak, fn] {
                if (auto self = std::static_pointer_cast<mainLevelPlayUI>(weak.lock()))
                    ((*self).*fn)();
            };
        };
        gf::UIExtension::AddClick(setBtn, call(&mainLevelPlayUI::OnSettingClick));
        gf::UIExtension::AddClick(foodTransportBtn, call(&mainLevelPlayUI::OnDealClick));
        gf::UIExtension::AddClick(IllustratedBtn, call(&mainLevelPlayUI::OnIllustratedClick));
        gf::UIExtension::AddClick(btnAddWaitCard, call(&mainLevelPlayUI::OnAddWaitCardClick));
        // The cup takes clicks only if its object carries an Image.
        if (milkTeaCup)
            if (auto* cup = milkTeaCup->object().get<eng::Image>())
                gf::UIExtension::AddClick(&cup->object(), call(&mainLevelPlayUI::OnCupClick));
        if (gartbage)
            gf::UIExtension::AddClick(&gartbage->object(), call(&mainLevelPlayUI::OnGarbageClick));
        // Bound with the pointer variant, because OnBoardClick needs the position of the tap to
        // find the box under it; the other handlers need no position.
        if (middle)
            gf::UIExtension::AddClick(
                &middle->object(),
                gf::UIExtension::PointerDataArgDelegate(
                    [weak](const std::any&, eng::PointerEvent& e) {
                        if (auto self = std::static_pointer_cast<mainLevelPlayUI>(weak.lock()))
                            self->OnBoardClick(e.position);
                    }),
                std::any());
        if (clickMask)
            gf::UIExtension::AddClick(&clickMask->object(),
                                      call(&mainLevelPlayUI::OnClickMaskClick));
    }
    if (toolButtonsOpenHook) toolButtonsOpenHook(*this);
    GuideControl::I().CheckGuide();
    LevelControl& level = LevelControl::I();
    // The automatic deal passes true to PutCards, where a tap on the deal button passes false. The
    // flag is cleared in the same step, so the next opening does not deal again, and curStep goes
    // down by one only along with such a deal.
    if (level.needAutoPutCards) {
        if (GameControl* board = GameControl::I()) board->PutCards(true);
        level.needAutoPutCards = false;
        level.curStep -= 1;
    }
}

void mainLevelPlayUI::CloseBefore() {
    gf::BaseUI::CloseBefore();
    if (toolButtonsCloseHook) toolButtonsCloseHook(*this);
    if (magnetAnimTimer) magnetAnimTimer->RemoveTimeCount();
    if (arrangeAnimTimer) arrangeAnimTimer->RemoveTimeCount();
    // Goes over the addresses of the two pointers, so that reset() empties the fields themselves
    // and not copies. fingerPulse is left out: Awake builds it once and a reopened window still
    // needs it.
    for (auto* pulse : {&arrangePulse, &magnetPulse}) {
        if (*pulse && (*pulse)->isActive()) (*pulse)->kill();
        pulse->reset();
    }
    if (magnetMaskPermeate) magnetMaskPermeate->target = {};
    if (arrangeMaskPermeate) arrangeMaskPermeate->target = {};
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    ctrl.StopGameMusic();
    // Clearing the flag lets the next OpenLater register again. While the window is closed,
    // neither message reaches it.
    if (listening_) {
        listening_ = false;
        gf::MsgDispatcher::RemoveEventListener("StartNextOrderRefresh", nextOrderHandler_);
        gf::MsgDispatcher::RemoveEventListener("ComOneOrder", orderServedHandler_);
    }
    ctrl.CloseBeforeUI();
    // A clear countdown still running on the board is stopped here, as it would go on without the
    // window that shows it.
    if (GameControl* board = GameControl::I(); board && board->isTiming) board->StopClearUICoro();
}

void mainLevelPlayUI::Dispose() {
    // The overlays lie on this window's objects: they go with it.
    for (auto& item : MainLevelPlayUICtrl::I().cardsItems)
        if (item) item->Dispose();
    // The list belongs to the controller singleton, which outlives the window; emptied, it keeps
    // no disposed overlays for later use.
    MainLevelPlayUICtrl::I().cardsItems.clear();
    gf::BaseUI::Dispose();
    if (fingerPulse && fingerPulse->isActive()) fingerPulse->kill();
    fingerPulse.reset();
}

void mainLevelPlayUI::RefreshTopOrderShow() {
    // The index of the order in progress is one more than the number already served: at index 3
    // the counter shows 2. When that order is served, the "ComOneOrder" listener draws the index
    // itself, 3.
    DrawOrderCounter(LevelControl::I().CurOrderIndex() - 1);
}

void mainLevelPlayUI::DrawOrderCounter(int served) {
    if (!finishRecordText) return;
    LevelControl& level = LevelControl::I();
    // Holds the number between 0 and the total: with 5 orders, -1 becomes 0 and 6 becomes 5. The
    // inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
    // bounds are reversed.
    served = std::clamp(served, 0, std::max(0, level.TotalOrderNum()));
    finishRecordText->setText(gf::StringTools::FormatTexts(
        level.langConfigHelper.mainLevelPlayUI_T(),
        {std::to_string(served), std::to_string(level.TotalOrderNum())}));
}

void mainLevelPlayUI::RefreshWaitCard() {
    if (foodTransportNum)
        foodTransportNum->setText(std::to_string(LevelControl::I().WaitCardNum()));
}

// The material is the only place where this state is kept. Without img_huo, its material or the
// property, the call changes nothing and CupIsLig reports false.
void mainLevelPlayUI::SetCupLig(bool on) {
    if (!img_huo) return;
    auto material = img_huo->materialInstance();
    if (!material || !material->hasProperty("_Noise_Ctrl")) return;
    // Only the fourth component tells on (6) from off (3); the other three are repeated because
    // the whole vector is written. CupIsLig tests that component with > 3, so the off value must
    // stay at 3 or below and the on value above it.
    material->setVector("_Noise_Ctrl", {9, 2, 10, on ? 6.0f : 3.0f});
}

bool mainLevelPlayUI::CupIsLig() const {
    if (!img_huo) return false;
    auto material = img_huo->material();
    return material && material->hasProperty("_Noise_Ctrl") &&
           material->getVector("_Noise_Ctrl").w > 3;
}

// Shows or hides the finger and remembers the state. The state is stored on hiding too, so
// CurGuideState does not tell whether the finger is visible; IsFingerShow does. Without a finger
// the state stays as it was.
void mainLevelPlayUI::SetGuidLig(bool show, GuidePos pos) {
    if (!guidFinger) return;
    eng::Object& finger = guidFinger->object();
    finger.setActive(show);
    gf::CLog::Log(fmt::format("将指引的手指设为{0},此时的状态为{1}", show, int(pos)));
    if (fingerPulse) {
        if (show)
            fingerPulse->play();
        else
            fingerPulse->pause();
    }
    // Deal and Default leave the finger where it is; SetGuideDeal moves it to the deal button
    // itself after this call.
    if (milkTeaCup && (pos == GuidePos::Garbage || pos == GuidePos::MilkCup)) {
        eng::Vec3 at = milkTeaCup->transform().position();
        if (pos == GuidePos::MilkCup) at.y -= 0.6f;
        MoveToWorld(finger, at);
    }
    curGuideState = pos;
}

// Points the finger at the deal button when the board offers nothing better to do. Each check that
// finds another move returns early, so the finger appears only if all of them pass; a finger
// already shown is not hidden here.
void mainLevelPlayUI::SetGuideDeal() {
    if (!guidFinger) return;
    gf::CLog::Log("开始判断");
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    // Without a setting config the limit is 0, so the hint then needs firstLevelFirstOder() to be
    // 0 or less.
    int remind = settings ? settings->guideRemindDeal : 0;
    LevelControl& level = LevelControl::I();
    if (!GuideControl::I().GuideIsOver() || level.firstLevelFirstOder() > remind) return;
    gf::CLog::Log("满足触发的第一个条件开始判断");
    GameControl* board = GameControl::I();
    if (!board) return;
    // A box with at least 10 cards for which CheckIsSameCard holds ends the search, whether it is
    // unlocked or not.
    for (const auto& ref : board->boxes)
        if (Box* box = ref.get(); box && box->cards.size() >= 10 && box->CheckIsSameCard()) return;
    topCardIds.clear();
    // Collects the top card of each unlocked box. An empty box, or a top card seen before, means
    // that cards can still be moved: tops 3, 5, 3 stop at the third box, while 3, 5, 8 go on to
    // the last check.
    for (const auto& ref : board->boxes) {
        Box* box = ref.get();
        if (!box || !box->boxInfo().IsUnlock()) continue;
        if (box->cards.empty()) return;
        int top = box->GetTopCardID();
        if (std::find(topCardIds.begin(), topCardIds.end(), top) != topCardIds.end()) return;
        topCardIds.push_back(top);
    }
    for (const auto& ref : board->boxes) {
        Box* box = ref.get();
        if (!box || !box->boxInfo().IsUnlock()) continue;
        // One unlocked box with room is enough, but the stock must hold a card as well; with an
        // empty stock no box passes and the finger is not shown.
        if (box->GetCanInCardNum() > 0 && level.WaitCardNum() > 0) {
            gf::CLog::Log("满足发牌引导条件");
            // Comes before the move, because SetGuidLig does not position the finger for Deal.
            SetGuidLig(true, GuidePos::Deal);
            if (foodTransportBtn)
                MoveToWorld(guidFinger->object(),
                            foodTransportBtn->object().transform().position());
            return;
        }
    }
}

void mainLevelPlayUI::SetClearFW(bool show, int seconds) {
    if (!clearFW) return;
    clearFW->setActive(show);
    // When hiding, seconds is ignored and the old text stays until the next call that shows the
    // countdown.
    if (!show || !timerText) return;
    if (auto* lang = gf::GameFrameEntry::HaveModule<gf::LangModule>())
        timerText->setText(lang->GetFormat(WindowTextKeys::mainLevelPlayUI_Timer, seconds));
}

void mainLevelPlayUI::SetPutCardBtnShow(bool show) {
    if (foodTransportBtn) foodTransportBtn->object().setActive(show);
}

void mainLevelPlayUI::SetGarbageEffShow(bool show) {
    if (objGarbageEff) objGarbageEff->setActive(show);
}

void mainLevelPlayUI::BeforeOpenUI() {
    gf::UIExtension::SetAlpha(bg, 0.0f);
}

void mainLevelPlayUI::BeforeCloseUI() {
    gf::UIExtension::SetAlpha(bg, 1.0f);
}

void mainLevelPlayUI::RefreshCupPro(bool) {
    LevelControl& level = LevelControl::I();
    int done = int(level.CurOrderComFormulationIDList().size());
    int need = int(level.CurOrderFormulationIDList.size());
    // An order without formulations has no ratio to give.
    float ratio = need > 0 ? float(done) / float(need) : 0.0f;
    // Two of four formulations log as 2:4:0.5. Both counts are cast to float before the division,
    // which would otherwise cut the ratio to 0.
    gf::CLog::Log(fmt::format("{0}:{1}:{2}", done, need, ratio));
}

// Goes through the Image on the button's object, so a button without one gives null even though it
// has a rectangle. The deal and arrange buttons work the same way, and callers have to expect
// null.
eng::RectTransform* mainLevelPlayUI::magnentBtnRect() const {
    return magnetPropBtn ? RectOf(magnetPropBtn->object().get<eng::Image>()) : nullptr;
}
eng::RectTransform* mainLevelPlayUI::arrangeBtnRect() const {
    return arrangePropBtn ? RectOf(arrangePropBtn->object().get<eng::Image>()) : nullptr;
}
eng::RectTransform* mainLevelPlayUI::putCardRect() const {
    return foodTransportBtn ? RectOf(foodTransportBtn->object().get<eng::Image>()) : nullptr;
}
eng::RectTransform* mainLevelPlayUI::garbageRect() const {
    return RectOf(gartbage);
}
eng::RectTransform* mainLevelPlayUI::milkCupRect() const {
    return milkTeaCup;
}

bool mainLevelPlayUI::IsFingerShow() const {
    // Also false while a parent of the finger is inactive, so it can differ from the last value
    // given to SetGuidLig.
    return guidFinger && guidFinger->object().activeInHierarchy();
}

void mainLevelPlayUI::OnSettingClick() {
    if (FlyMask()) return;
    ClickSound();
    OpenWindow("settingUI");
}

void mainLevelPlayUI::OnIllustratedClick() {
    if (FlyMask()) return;
    ClickSound();
    OpenWindow("IllustrateUI");
}

void mainLevelPlayUI::OnDealClick() {
    if (FlyMask()) return;
    ClickSound();
    // With no stock the popup opens instead, and the return comes before GuideOver, so such a tap
    // does not complete the guide step of this button.
    if (LevelControl::I().WaitCardNum() <= 0) {
        OpenWindow("foodRemindUI");
        return;
    }
    if (GameControl* board = GameControl::I()) board->PutCards(false);
    // Has to follow PutCards, so that the number drawn is the stock left after this deal.
    MainLevelPlayUICtrl::I().RefreshWaitCard();
    GuideControl::I().GuideOver(GuideTargetType::PutCardBtn, 0);
}

void mainLevelPlayUI::OnAddWaitCardClick() {
    if (FlyMask()) return;
    ClickSound();
    OpenWindow("foodRemindUI");
}

void mainLevelPlayUI::OnCupClick() {
    // Reset and started again, so the weak guide counts its time from this tap.
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
    ClickSound();
    if (GameControl* board = GameControl::I()) board->ClickCup();
    GuideControl& guide = GuideControl::I();
    // The forced guide closes at once, but its step is completed only by a callback queued for the
    // end of the move. The lambda captures nothing and therefore does not depend on this window
    // still existing.
    if (!guide.GuideIsOver() && guide.isMilkCupGuide) {
        ForceGuideCtrl::I().CloseForceGuideUI();
        MainLevelPlayUICtrl::I().AddAfterMoveComCallBack(
            [] { GuideControl::I().GuideOver(GuideTargetType::MilkCup, 0); });
    }
}

void mainLevelPlayUI::OnGarbageClick() {
    if (GameControl* board = GameControl::I()) board->ClickGarbage();
}

void mainLevelPlayUI::OnBoardClick(eng::Vec2 screenPoint) {
    // Board taps are dropped while callbacks wait for a move to end, such as the one OnCupClick
    // queues during the cup guide.
    if (MainLevelPlayUICtrl::I().HasPendingCallBacks()) return;
    gf::CLog::Log("点击检查格子");
    if (GameControl* board = GameControl::I()) board->CheckClickBoxCard(screenPoint, -1);
}

void mainLevelPlayUI::OnClickMaskClick() {
    OpenWindow("clearRemindUI", gf::Args::Of(true));
}

// Repeats the parts of Refresh that depend on the order. The layout and the box bindings are left
// alone, as a new order does not change them.
void mainLevelPlayUI::OnStartNextOrderRefresh(const gf::Args&) {
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    ctrl.LoadMaterialMeshItems(true);
    ctrl.RefreshWaitCard();
    RefreshTopOrderShow();
    SetCupLig(false);
}

}  // namespace game::MainMenu
