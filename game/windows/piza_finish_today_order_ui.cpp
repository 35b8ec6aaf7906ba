/*
 * Builds one photo row per served order and then plays a timed show that scrolls from row to row.
 * Refresh makes the list and the plan once and starts the first count; after that ScrollToNext and
 * WaitBeforeNext start each other through StartCount, sharing showTimer and showStep, until the
 * plan runs out. The mark follows showStep during the show and the list's own offset while the
 * list is moving. OnCloseClick picks the next window, CloseBefore stops the running count and
 * Dispose unhooks the scroll listener.
 */
#include "game/windows/piza_finish_today_order_ui.h"

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/board/box_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/level/level_control.h"
#include "game/play/ranking/rank_control.h"
#include "game/play/shared/window_opener.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/window_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

void PizaFinishTodayOrderUI::InitializeComponent() {
    dynamicList = Get<gf::DynamicList>("dynamicList");
    rankText = Get("rankText");
    btnClose = Get<eng::Button>("btnClose");
    objPosNode = Get("objPosNode");
    tex = Get("tex");
}

void PizaFinishTodayOrderUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    audioId = AudioControl::I().PlayAudio(AudioDefine::dailyorder);
    selectFlags.clear();
    if (objPosNode)
        for (const auto& child : objPosNode->children()) {
            // A holder without children still adds a null entry, so an index in selectFlags stays
            // equal to the holder's place under objPosNode.
            const auto& kids = child->children();
            selectFlags.push_back(kids.empty() ? nullptr : kids.front()->get<eng::Image>());
        }
    listRect = dynamicList ? dynamicList->object().get<eng::RectTransform>() : nullptr;
}

void PizaFinishTodayOrderUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    // A second pass would append the same orders to the provider again and start a second show.
    if (built_) return;
    built_ = true;
    int rank = 0;
    bool ranked = RankControl::I().GetPlayerAreaRank(rank);
    if (ranked) SetText(rankText, Format(WindowTextKeys::orignalStartUI_rankText, rank));
    // The text and tex are shown or hidden together, so an unranked player sees neither.
    SetActive(rankText, ranked);
    SetActive(tex, ranked);
    std::string date = SummaryDate(LevelControl::I().GetCurOrderTime());
    if (dynamicList) {
        dynamicList->InitRendererList<PizzaComItem::Data, PizzaComItem>(listProvider);
        if (eng::ScrollView* scroll = dynamicList->mScrollRect.get()) {
            std::weak_ptr<PizaFinishTodayOrderUI> weak =
                std::static_pointer_cast<PizaFinishTodayOrderUI>(shared_from_this());
            scrollListener_ = scroll->onValueChanged.addListener([weak](eng::Vec2) {
                if (auto w = weak.lock(); w && !w->m_isDispose) w->OnListScrolled();
            });
        }
        if (eng::RectTransform* root = LevelControl::I().UIRoot())
            if (auto spaces = SummarySpacing(root->rect().width))
                dynamicList->SetSpaceList(*spaces);
    }
    int rows = 0;
    for (int id : IllustrateControl::I().curOrderId()) {
        const auto* tea = gf::ConfigMgr::Instance().dicMilkTea.Find(id);
        // An unknown id adds no row and is not counted. With five ids, one of them unknown, rows
        // is 4, and both the plan and rowWidth match the list that was built.
        if (!tea) {
            gf::CLog::Warning(fmt::format("不存在奶茶id为{0}的奶茶", id));
            continue;
        }
        listProvider.datas.push_back(
            {Text(tea->name), tea->imgName, tea->imgAtlaName, date, FoodShowType(tea->showType)});
        ++rows;
    }
    listProvider.UpdateList();
    std::vector<int> waits, scrolls;
    if (const auto& s = gf::ConfigMgr::Instance().settingConfig) {
        waits = s->fnishToday_waitTime;
        scrolls = s->fnishToday_ScrollTime;
    }
    plan = PlanDayShow(waits, scrolls, rows);
    showStep = 0;
    if (!plan.empty()) StartCount(plan[0].waitSeconds, &PizaFinishTodayOrderUI::ScrollToNext);
    // showStep is the 1-based number of the step to scroll to next, so step 1 is plan[0]. If it
    // were still 0 in ScrollToNext, showStep - 1 would become the largest size_t and the range
    // check would return.
    showStep = 1;
    // An even share of the list's width: 1200 over 3 rows gives 400. No rows leaves 0 instead of
    // dividing by zero.
    rowWidth = listRect && rows > 0 ? listRect->rect().width / float(rows) : 0;
}

void PizaFinishTodayOrderUI::StartCount(float seconds, void (PizaFinishTodayOrderUI::*next)()) {
    showTimer = std::make_unique<gf::NormalTimeHelper>(gf::TimeType::SecTimeCount_Frame, seconds);
    showTimer->AddTimeCount({}, {}, WeakCall(this, next));
}

// Scrolls to the current step's row, starts a count as long as the scroll, moves the mark, then
// advances showStep. The advance makes WaitBeforeNext read the next step's wait: after plan[0] it
// waits plan[1].waitSeconds. With three steps showStep ends at 4, index 3 is out of range, and the
// show stops with no timer left.
void PizaFinishTodayOrderUI::ScrollToNext() {
    if (showTimer) showTimer->RemoveTimeCount();
    showTimer.reset();
    std::size_t at = std::size_t(showStep - 1);
    if (at >= plan.size()) return;
    const ShowStep& step = plan[at];
    listProvider.CenteredWithIndex(step.row, step.scrollSeconds);
    StartCount(step.scrollSeconds, &PizaFinishTodayOrderUI::WaitBeforeNext);
    RefreshSelectFlg(showStep);
    ++showStep;
}

void PizaFinishTodayOrderUI::WaitBeforeNext() {
    if (showTimer) showTimer->RemoveTimeCount();
    showTimer.reset();
    std::size_t at = std::size_t(showStep - 1);
    if (at >= plan.size()) return;
    StartCount(plan[at].waitSeconds, &PizaFinishTodayOrderUI::ScrollToNext);
}

void PizaFinishTodayOrderUI::RefreshSelectFlg(int index) {
    if (!listRect) return;
    // An index below 1 asks for the mark to be worked out from the list's offset; OnListScrolled
    // passes -1 for this.
    if (index < 1) index = MarkIndex(listRect->anchoredPosition().x, rowWidth);
    for (std::size_t i = 0; i < selectFlags.size(); ++i)
        gf::UIExtension::SetAlpha(selectFlags[i], int(i) == index ? 1.0f : 0.0f);
}

void PizaFinishTodayOrderUI::OnListScrolled() {
    eng::ScrollView* scroll = dynamicList ? dynamicList->mScrollRect.get() : nullptr;
    if (!scroll) return;
    eng::Vec2 v = scroll->velocity();
    // A value change without velocity leaves the mark where the show last put it.
    if (v.x != 0 || v.y != 0) RefreshSelectFlg(-1);
}

void PizaFinishTodayOrderUI::OpenLater() {
    BindClick(btnClose, this, &PizaFinishTodayOrderUI::OnCloseClick);
}

void PizaFinishTodayOrderUI::OnCloseClick() {
    // A second tap before the window is gone would otherwise open another follow-up window.
    if (closing_) return;
    closing_ = true;
    PlayClick();
    AudioControl::I().StopAudio(audioId);
    CloseSelf();
    // The order matters: a brand config wins, and the box check is made only without one.
    if (IllustrateControl::I().curBrandsConfig())
        OpenWindow("collectionUI");
    else if (BoxControl::I().CheckPassLevelUnlockBox())
        OpenWindow("RewardRjectCertainUI");
    else
        BackToStartMenu();
}

void PizaFinishTodayOrderUI::CloseBefore() {
    // Only the show's own count stops: windows opened by the same tap keep their routines.
    if (showTimer) showTimer->RemoveTimeCount();
    showTimer.reset();
}

void PizaFinishTodayOrderUI::Dispose() {
    // The removal reaches the scroll view through dynamicList, so it comes before BaseUI::Dispose.
    // An id of 0 means that no listener was added.
    if (dynamicList && scrollListener_)
        if (eng::ScrollView* scroll = dynamicList->mScrollRect.get())
            scroll->onValueChanged.removeListener(scrollListener_);
    scrollListener_ = 0;
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

}  // namespace game::MainMenu
