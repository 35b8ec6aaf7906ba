/*
 * Implements the small windows and the cells of the area choice. Most windows read their arguments
 * by position in Initialize, wire taps to handlers there, and release in Dispose whatever they
 * took: a timer, an update handle, a lifted pause or the cells. The notice, title, restart and
 * day-complete windows also send one message in Refresh and its counterpart in Dispose. Handlers
 * lead on to other windows: the title popup ends in a notice, the day-complete window in the
 * collection, a reward window or the start menu.
 */
#include "game/windows/small_popups.h"

#include "game/play/ads/ad_control.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/player.h"
#include "engine/motion/motion.h"
#include "engine/ui/canvas.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/media/time/time_helper.h"
#include "framework/media/time/time_module.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/layout/layouts.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/board/box_control.h"
#include "game/play/board/game_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/guide/guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/ranking/rank_control.h"
#include "game/play/shared/ui_groups.h"
#include "game/play/shared/window_opener.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/window_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

namespace {
void Font(gf::BaseUI& w) {
    if (eng::Object* root = w.gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
}
// The notice's kind from its first argument: the game's tip kind or a plain number.
int KindOf(const gf::Args& args) {
    // any_cast matches exact types and converts nothing, so a long or a string ends in -1.
    // Initialize matches -1 to neither kind and leaves both pictures as authored.
    const std::any& a = args[0];
    if (const auto* t = std::any_cast<game::UIType>(&a)) return int(*t);
    if (const auto* t = std::any_cast<noCardUI::UIType>(&a)) return int(*t);
    if (const auto* i = std::any_cast<int>(&a)) return *i;
    return -1;
}
// Returns a pointer into the argument list itself, valid only as long as that list lives. It is
// null when the argument has another type, a character pointer included.
const std::string* TextArg(const gf::Args& args, std::size_t index) {
    return std::any_cast<std::string>(&args[index]);
}
}  // namespace

// ---- noCardUI

void noCardUI::InitializeComponent() {
    logoText = Get("logoText");
    imgGuideOver = Get("imgGuideOver");
    bg = Get<eng::Image>("bg");
}

void noCardUI::Initialize() {
    Font(*this);
    showSeconds = 2;
    // Without a time module no timer is set, and the notice stays until something else closes it.
    if (auto* time = gf::GameFrameEntry::HaveModule<gf::TimeModule>()) {
        std::weak_ptr<noCardUI> weak = std::static_pointer_cast<noCardUI>(shared_from_this());
        // Real time: the notice goes also while the game is paused.
        closeTimerId = time->AddFrameTimer(showSeconds, false, [weak] {
            // The window can be disposed and still be held by another owner, so a successful lock
            // alone is not enough to close it.
            if (auto w = weak.lock(); w && !w->m_isDispose) w->CloseSelf();
        });
    }
    if (const std::string* text = TextArg(_args, 1)) SetText(logoText, *text);
    // The title popup sends int 0 and a text: both enum casts in KindOf fail, the int cast gives
    // 0, and so bg is shown and imgGuideOver hidden.
    int kind = KindOf(_args);
    if (kind == int(UIType::NormalTip)) {
        if (bg) bg->object().setActive(true);
        SetActive(imgGuideOver, false);
    } else if (kind == int(UIType::GuideOverTip)) {
        if (bg) bg->object().setActive(false);
        SetActive(imgGuideOver, true);
    }
}

void noCardUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
}

void noCardUI::Dispose() {
    gf::BaseUI::Dispose();
    // Removes the timer of a notice closed early. An id of -1 means Initialize set none, and the
    // reset below keeps a second Dispose from removing it again.
    if (auto* time = gf::GameFrameEntry::HaveModule<gf::TimeModule>(); time && closeTimerId >= 0)
        time->RemoveFrameTimer(closeTimerId);
    closeTimerId = -1;
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

// ---- NewTitleUI

void NewTitleUI::InitializeComponent() {
    titleText = Get("titleText");
    WearBtn = Get<eng::Button>("WearBtn");
    titleBg = Get("titleBg");
    lightRay = Get("tesk_eff_Lightray05");
}

void NewTitleUI::Initialize() {
    Font(*this);
    if (const std::string* text = TextArg(_args, 0)) SetText(titleText, *text);
    BindClick(WearBtn, this, &NewTitleUI::OnWearClick);
    // The title background may have no canvas of its own; its sorting then stays as authored.
    if (auto* canvas = titleBg ? titleBg->get<eng::Canvas>() : nullptr) {
        canvas->sortingLayerName = "UITip";
        canvas->sortingOrder = 4;
    }
}

void NewTitleUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    // The message above goes out on each Refresh, but the pause is examined only on the first. A
    // pause that begins later, while the popup is open, is therefore left in force.
    if (refreshed_) return;
    refreshed_ = true;
    // The popup is answered while the game is paused: the pause waits until it is gone.
    if (gf::GameFrameEntry::IsPauseGame()) {
        gf::GameFrameEntry::PauseGame(false, true);
        // Remembers that this window lifted the pause, so Dispose puts back only a pause that was
        // there before.
        resumePauseOnClose = true;
    }
}

void NewTitleUI::OnWearClick() {
    PlayClick();
    IllustrateControl::I().GetTitle();
    CloseSelf();
    // The kind and the std::string text are in the order the notice reads them, at positions 0 and
    // 1.
    OpenWindow("noCardUI", gf::Args::Of(int(noCardUI::UIType::NormalTip), std::string("佩戴成功")));
}

void NewTitleUI::Dispose() {
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    if (resumePauseOnClose) gf::GameFrameEntry::PauseGame(true, true);
    // Cleared so that a second Dispose does not pause the game again.
    resumePauseOnClose = false;
}

// ---- RestarCertainUI

void RestarCertainUI::InitializeComponent() {
    reStart = Get<eng::Button>("reStart");
    goOn = Get<eng::Button>("goOn");
}

void RestarCertainUI::Initialize() {
    Font(*this);
    BindClick(reStart, this, &RestarCertainUI::OnRestartClick);
    BindClick(goOn, this, &RestarCertainUI::OnGoOnClick);
    // Without a text argument the name stays empty, and a restart then closes only this window.
    if (const std::string* name = TextArg(_args, 0)) askingWindowName = *name;
}

void RestarCertainUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
}

void RestarCertainUI::OnRestartClick() {
    // Both buttons share this flag: the first answer counts, and further taps while the window is
    // closing do nothing.
    if (done_) return;
    done_ = true;
    PlayClick();
    LevelControl& level = LevelControl::I();
    level.RestartLevel();
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuidLig(false, GuidePos::Default);
    // Only after the guide are the cards put out here and the step count lowered. The step falls
    // by one even without a board, so a value of 1 left by RestartLevel ends as 0.
    if (GuideControl::I().GuideIsOver()) {
        if (GameControl* board = GameControl::I()) board->PutCards(true);
        level.curStep -= 1;
    }
    // curOrderId returns a reference, so this empties the shared list itself. The day-complete
    // window reads the same list and then shows only drinks added after the restart.
    IllustrateControl::I().curOrderId().clear();
    AdControl::I().ResetCurOrderNum();
    AdControl::I().ShowReviveAD();
    if (GameControl* board = GameControl::I()) board->StopClearUICoro();
    if (!askingWindowName.empty()) CloseWindow(askingWindowName);
    CloseSelf();
}

// Leaves the asking window open, so the player returns to it.
void RestarCertainUI::OnGoOnClick() {
    if (done_) return;
    done_ = true;
    PlayClick();
    CloseSelf();
}

void RestarCertainUI::Dispose() {
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

// ---- finishTodayOrderUI

void finishTodayOrderUI::InitializeComponent() {
    TodayTimeText = Get("TodayTimeText");
    dongxiao = Get<eng::Image>("dongxiao");
    rankText = Get("rankText");
    order = Get("order");
    label = Get<eng::Text>("Text");
    tapArea = Get("Image");
}

void finishTodayOrderUI::Initialize() {
    Font(*this);
    BindTap(tapArea, this, &finishTodayOrderUI::OnCloseClick);
    audioId = AudioControl::I().PlayAudio(AudioDefine::dailyorder);
    // Registers a call on each update to turn the light. The id is kept because Dispose needs it
    // to take the handle off again.
    updateId_ = gf::UpdateManager::AddHandle(
        gf::UpdateManager::UpdateHandle(WeakCall(this, &finishTodayOrderUI::RotateLight)));
    auto started = gf::TimeHelper::ToDateTime(LevelControl::I().GetCurOrderTime());
    // The floor drops the time of day: 3 May 23:50 becomes 3 May, and the text gets 5 and 3. The
    // date is that of the current order, not of the moment the window opens.
    std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(started)};
    SetText(TodayTimeText, Format(WindowTextKeys::finishTodayOrderUI_todayText,
                                  unsigned(ymd.month()), unsigned(ymd.day())));
    int rank = 0;
    // The rank is filled through the reference and is used only when the call returns true;
    // otherwise the line is hidden.
    bool ranked = RankControl::I().GetPlayerAreaRank(rank);
    if (ranked) SetText(rankText, Format(WindowTextKeys::finishTodayOrderUI_rankText, rank));
    SetActive(rankText, ranked);
    const auto& served = IllustrateControl::I().curOrderId();
    // Picture i belongs to served drink i, and the shorter list ends the loop. With six pictures
    // and four drinks the last two pictures are left as authored; drinks beyond the last picture
    // are not shown.
    if (auto* group = order ? order->get<imageGroup>() : nullptr)
        for (std::size_t i = 0; i < group->imageGroups.size() && i < served.size(); ++i) {
            eng::Image* image = group->imageGroups[i].get();
            const auto* tea = gf::ConfigMgr::Instance().dicMilkTea.Find(served[i]);
            // An id missing from the table hides its picture and leaves a gap, so the drinks after
            // it keep their places.
            if (!tea) {
                gf::CLog::Warning(fmt::format("不存在奶茶id为{0}的奶茶", served[i]));
                if (image) image->object().setActive(false);
                continue;
            }
            if (image)
                gf::AtlasExtension::SetSpriteNew(image, tea->imgName, tea->imgAtlaName, false);
        }
    // The label fades in; the window takes its closing tap once it is fully shown.
    if (label && gameObject) {
        eng::Ref<eng::Text> text(label);
        // The alpha has to be 0 before the tween starts, because the fade runs from the value its
        // getter reads to 1; a label authored at 1 would show no fade.
        gf::UIExtension::SetAlpha(label, 0.0f);
        eng::tween([text] { return text ? text->color().a : 1.0f; },
                   [text](float a) { gf::UIExtension::SetAlpha(text.get(), a); }, 1.0f, 1.0f)
            ->setEase(eng::Ease::Linear)
            .linkTo(*gameObject);
    }
}

void finishTodayOrderUI::RotateLight() {
    if (!dongxiao || !eng::Player::hasCurrent()) return;
    eng::Transform& t = dongxiao->object().transform();
    eng::Vec3 e = t.localAngles();
    t.setLocalAngles(
        {e.x, e.y, e.z + rotateSpeed * float(eng::Player::current().time().deltaTime)});
}

void finishTodayOrderUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
}

void finishTodayOrderUI::OnCloseClick() {
    // The exact comparison relies on the fade ending on its target of 1. A tap at 0.99 is still
    // ignored, and done_ stops a second tap from opening the next window twice.
    if (done_ || !label || label->color().a != 1.0f) return;
    done_ = true;
    PlayClick();
    AudioControl::I().StopAudio(audioId);
    CloseSelf();
    // The order sets the priority: the box is checked only when there is no current brand config,
    // and the start menu comes last.
    if (IllustrateControl::I().curBrandsConfig())
        OpenWindow("collectionUI");
    else if (BoxControl::I().CheckPassLevelUnlockBox())
        OpenWindow("RewardRjectCertainUI");
    else
        BackToStartMenu();
}

void finishTodayOrderUI::Dispose() {
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    if (updateId_) gf::UpdateManager::RemoveHandleById(updateId_);
    updateId_ = 0;
}

// ---- chooseProvinceUI and its cells

void provinceNameItem::InitializeComponent() {
    noChoose = Get("noChoose");
    choosed = Get("choosed");
    provinceName = Get("provinceName");
}

void provinceNameItem::Initialize() {
    if (!gameObject) return;
    gf::FontDealTool::ChangeFontIfAny(*gameObject);
    // The handler captures the bare cell, so Dispose must replace it before the cell is freed; the
    // scene object comes from a pool and can outlive the cell.
    gf::UIExtension::AddClick(gameObject.get(), [this] {
        PlayClick();
        // The cell is selected before the callback runs, so the callback already sees the new
        // chosenAreaId.
        chooseThisItem();
        if (onClick) onClick(*this);
    });
}

void provinceNameItem::Dispose() {
    if (gameObject) gf::UIExtension::AddClick(gameObject.get(), std::function<void()>());
    // The chosen area stays readable; the cell itself goes with its window.
    if (choosedItem == this) choosedItem = nullptr;
    onClick = {};
    gf::UIObject::Dispose();
}

void provinceNameItem::setData(int areaId, const std::string& name) {
    SetText(noChoose, name);
    SetText(provinceName, name);
    areaId_ = areaId;
    // The first cell is chosen before it has data, which sets chosenAreaId to 0; this line then
    // replaces that 0 with the real area.
    if (choosedItem == this) chosenAreaId = areaId;
}

void provinceNameItem::Unhighlight(provinceNameItem& cell) {
    SetActive(cell.noChoose, true);
    SetActive(cell.choosed, false);
}

void provinceNameItem::chooseThisItem() {
    // The old cell is dimmed before the new one is lit. Tapping the chosen cell again turns it off
    // and on; in the reverse order it would end up dimmed.
    if (choosedItem) Unhighlight(*choosedItem);
    choosedItem = this;
    chosenAreaId = areaId_;
    SetActive(noChoose, false);
    SetActive(choosed, true);
}

void chooseProvinceUI::InitializeComponent() {
    certainChoose = Get<eng::Button>("certainChoose");
    content = Get<eng::RectTransform>("content");
}

void chooseProvinceUI::Initialize() {
    Font(*this);
    nextRankIndex = 1;
    BindClick(certainChoose, this, &chooseProvinceUI::OnConfirmClick);
    auto pool = LevelControl::I().normalPool;
    if (!pool) return;
    std::weak_ptr<chooseProvinceUI> weak =
        std::static_pointer_cast<chooseProvinceUI>(shared_from_this());
    for (int i = 0; i < kCells; ++i)
        pool->Spawn(itemPath, [weak](eng::Object* o) {
            // A cell can finish loading after the window has closed; its object then goes back to
            // the pool instead of being attached.
            auto w = weak.lock();
            if (w && !w->m_isDispose)
                w->OnNameItemLoaded(o);
            else if (auto p = LevelControl::I().normalPool; p && o)
                p->UnSpawn(o);
        });
}

// Ranks are given out in the order the loads finish, not the order they were asked for. The index
// advances only for a cell that was set up, so a failed one leaves no gap, and the cell that takes
// rank 1 is preselected.
void chooseProvinceUI::OnNameItemLoaded(eng::Object* object) {
    if (!object) return;
    auto cell = std::make_unique<provinceNameItem>();
    if (!cell->InstantiateNoNewItem(object)) return;
    if (nextRankIndex == 1) cell->chooseThisItem();
    RankControl& ranking = RankControl::I();
    int area = ranking.GetAreaNameByRankIndex(nextRankIndex++);
    cell->setData(area, Text(ranking.GetAreaName(area)));
    if (content) {
        object->setParent(&content->object(), false);
        object->setActive(true);
        // Cells arrive one at a time, so the list is laid out again after each.
        if (auto* layout = content->object().get<gf::VerticalLayout_M>())
            layout->RefreshChildsLayout();
    }
    // The vector holds pointers, so a cell keeps its address when the vector grows; the click
    // handler and choosedItem both depend on that.
    cells.push_back(std::move(cell));
}

// Stores nothing, because chosenAreaId was already written when the cell was tapped.
void chooseProvinceUI::OnConfirmClick() {
    PlayClick();
    CloseSelf();
}

void chooseProvinceUI::Dispose() {
    // Each cell drops its click handler and its static selection here, which has to happen before
    // clear frees it.
    for (auto& cell : cells)
        if (cell) cell->Dispose();
    cells.clear();
    gf::BaseUI::Dispose();
}

// ---- GameCollectionTestUI

void GameCollectionTestUI::InitializeComponent() {
    // The lookups use the names of the child objects, which differ from the field names.
    image = Get<eng::Image>("Image");
    text = Get("Text");
    testItem = Get("GCTestItem");
}

}  // namespace game::MainMenu
