/*
 * Shows the home screen's texts, fills the area ranking list and routes the four buttons.
 * Initialize fills the list and registers two dispatcher handlers, OpenLater starts the per-frame
 * update and the marquee, and Dispose takes these down again. OnUpdate turns the list's scroll
 * offset into positionBtnState, which decides both the look of the position button and what a tap
 * on it does. The flags and ids laidOut_, bound_, updateId_ and marqueeSeq keep one-time steps
 * from running twice if Refresh or OpenLater is called again.
 */
#include "game/windows/orignal_start_ui.h"

#include "engine/core/player.h"
#include "engine/motion/motion.h"
#include "engine/ui/ui_system.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/startup/game_leave.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_lang.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/guide/guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/ranking/rank_control.h"
#include "game/play/shared/window_opener.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/brand_row.h"
#include "game/windows/level_tips_ui.h"
#include "game/windows/window_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

void orignalStartUI::InitializeComponent() {
    ReortText = Get("ReortText");
    startPos = Get("startPos");
    endPos = Get("endPos");
    listScroll = Get<eng::ScrollView>("listScroll");
    setBtn = Get<eng::Button>("setBtn");
    StartGameBtn = Get<eng::Button>("StartGameBtn");
    PosistionBtn = Get<eng::Button>("PosistionBtn");
    IllustratedBtn = Get<eng::Button>("IllustratedBtn");
    posText = Get("posText");
    backToTopSprite = Get<eng::Image>("backToTopSprite");
    localSprite = Get<eng::Image>("localSprite");
    ncxt = Get("ncxt");
    dynamicList = Get<gf::DynamicList>("dynamicList");
    imgTop = Get<eng::RectTransform>("imgTop");
    objLeftRect = Get<eng::RectTransform>("objLeftRect");
}

std::vector<int> orignalStartUI::MakeBrandRow() const {
    const auto& s = gf::ConfigMgr::Instance().settingConfig;
    // The namespace prefix picks the free function, because the bare name would find this member,
    // which takes no arguments. Without settingConfig the fallback is brandDistinctNum, 8 by
    // default, out of brandTotalNum, 13 by default.
    return MainMenu::MakeBrandRow(s ? s->AnimdifferentNum : brandDistinctNum, brandTotalNum);
}

void orignalStartUI::Initialize() {
    if (eng::Object* root = gameObject.get()) {
        gf::FontDealTool::ChangeFontIfAny(*root);
        // The captions' language components set their text when they start, a frame after the
        // menu is first drawn: set them now, so no frame shows the template's own text.
        for (gf::IUILang* caption : root->getAllInChildren<gf::IUILang>(true)) caption->Refresh();
    }
    // The state starts at the top of the list with nothing to redraw, so OnUpdate leaves the
    // button alone until the first flip. OpenLater sets the matching caption itself.
    positionBtnState = PositionBtnState::locatePos;
    positionStateChanged = false;
    LevelControl::I().SetAnimCanvasShow(true);
    // The id is kept because CloseBefore needs it to stop this music.
    bgmAudioId = AudioControl::I().PlayAudio(AudioDefine::bgm_home);
    if (const auto& s = gf::ConfigMgr::Instance().settingConfig)
        brandDistinctNum = std::min(s->AnimdifferentNum, brandTotalNum);
    if (dynamicList) {
        // The list measures its viewport once, when it is bound: fit it to the window first,
        // or a tall screen keeps only the rows the template's height showed.
        FitList();
        dynamicList->InitRendererList<DyProvinceItem::Data, DyProvinceItem>(listProvider);
        int areas = int(RankControl::I().curRankAreaID.size());
        // The first field of a row counts from 1 while the loop counts from 0: three areas give
        // rows 1, 2 and 3. Each row gets its own MakeBrandRow call.
        for (int j = 0; j < areas; ++j) listProvider.datas.push_back({j + 1, MakeBrandRow()});
        listProvider.UpdateList();
        if (auto* rt = dynamicList->object().get<eng::RectTransform>())
            rt->setSizeDelta(rt->sizeDelta() + eng::Vec2{0, 670});
    }
    // The dispatcher keeps the handlers beyond this call, so they hold the window weakly; a shared
    // pointer in them would keep the window alive until Dispose removed them. shared_from_this
    // also requires that a shared_ptr already owns the window, so this cannot move to the
    // constructor.
    std::weak_ptr<orignalStartUI> weak =
        std::static_pointer_cast<orignalStartUI>(shared_from_this());
    onFreshTitle_ = [weak](const gf::Args&) {
        if (auto w = weak.lock(); w && !w->m_isDispose) w->OnFreshTitle();
    };
    onUpdateRankInfo_ = [weak](const gf::Args&) {
        if (auto w = weak.lock(); w && !w->m_isDispose) w->OnUpdateRankInfo();
    };
    // The handlers are stored in members because Dispose has to pass the same ones to
    // RemoveEventListener.
    gf::MsgDispatcher::AddEventListener("FreshTitle", onFreshTitle_);
    gf::MsgDispatcher::AddEventListener("UpdateRankInfo", onUpdateRankInfo_);
}

void orignalStartUI::Refresh() {
    // Every entry to the home screen: the permission prompt and the update dialog ask here.
    gf::GameLeave::EnterHomeUI();
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    // The two calls above run on every Refresh; everything below places objLeftRect and runs on
    // the first one only.
    if (laidOut_) return;
    laidOut_ = true;
    eng::RectTransform* root = LevelControl::I().UIRoot();
    if (!root || !objLeftRect) return;
    eng::Rect r = root->rect();
    if (r.width <= 0) return;
    float ratio = r.height / r.width;
    // ratio is height over width, so only roots taller than 16:9 move the column. A 1080 by 1920
    // root gives 1.7778 and keeps the template's place.
    if (ratio <= 1.7777778f) return;
    // A taller root pushes the column further down. For 1080 by 2400 the ratio is 2.2222, so y =
    // -(2.2222 / 2.3333) * 120 - 525, about -639.3.
    float y = -(ratio / 2.3333333f) * 120 - 525;
    float h = objLeftRect->rect().height;
    // Limits h - y to half the root's height. In the 2400 case with h = 600, 600 + 639.3 exceeds
    // 1200, so y becomes 600 - 1200 = -600; with h = 500 the sum stays below 1200 and y is kept.
    if (h - y > r.height / 2) y = h - r.height / 2;
    objLeftRect->setAnchoredPosition({objLeftRect->anchoredPosition().x, y});
}

// Both counts are read from RankControl on each call and nothing is cached, so a caller has only
// to call this after they change. OpenLater does so once per opening, OnUpdateRankInfo once per
// event.
void orignalStartUI::DrawReport() {
    const RankControl& ranking = RankControl::I();
    SetText(ReortText, Format(WindowTextKeys::orignalStartUI_ReportText, ranking.curChallNum,
                              ranking.curTotalPassNum));
}

void orignalStartUI::OnFreshTitle() {
    IllustrateControl& collection = IllustrateControl::I();
    // When there is no config for the current title, ncxt keeps the text it had.
    if (auto title = collection.GetTitleConfig(collection.curGetTitleSequence()))
        SetText(ncxt, Text(title->name));
}

void orignalStartUI::OnUpdateRankInfo() {
    listProvider.RefreshSoft();
    DrawReport();
}

// Gives the scroll view the window height that is left once its parent's height and the offset
// between the two are taken off. With a window of 2000, a parent 300 high at y -100 and the scroll
// view at y -200, that is 2000 - (300 - 100 + 200) = 1600. It depends on the current rects, so
// OpenLater calls it again after the layout pass.
void orignalStartUI::FitList() {
    auto* scroll = listScroll ? listScroll->object().get<eng::RectTransform>() : nullptr;
    eng::Object* parent = scroll ? scroll->object().parent() : nullptr;
    auto* p = parent ? parent->get<eng::RectTransform>() : nullptr;
    if (!scroll || !p || !rectTransform) return;
    float height = rectTransform->rect().height -
                   (p->rect().height + p->anchoredPosition().y - scroll->anchoredPosition().y);
    scroll->setSizeWithCurrentAnchors(eng::Axis::Vertical, height);
}

void orignalStartUI::OpenLater() {
    // An id of 0 means no update handle is registered, so a repeated OpenLater does not add a
    // second one.
    if (!updateId_)
        updateId_ = gf::UpdateManager::AddHandle(
            gf::UpdateManager::UpdateHandle(WeakCall(this, &orignalStartUI::OnUpdate)));
    DrawReport();
    OnFreshTitle();
    // Click handlers are added, not replaced, by a flag-guarded block: without bound_ a second
    // OpenLater would run the BindClick calls again.
    if (!bound_) {
        bound_ = true;
        BindClick(StartGameBtn, this, &orignalStartUI::OnStartClick);
        BindClick(setBtn, this, &orignalStartUI::OnSettingClick);
        BindClick(PosistionBtn, this, &orignalStartUI::OnPositionClick);
        BindClick(IllustratedBtn, this, &orignalStartUI::OnIllustratedClick);
    }
    if (ReortText && endPos && !marqueeSeq) {
        gf::CLog::Log("开始跑马灯");
        // The marquee runs between world positions: lay the window out first, or both ends
        // are the template's unplaced centre and the line never moves.
        if (eng::Player::hasCurrent()) eng::UiSystem::of(eng::Player::current()).layout();
        // The target x is read once, here, and the line starts from wherever ReortText stands now.
        // LoopType::Restart sends each round back to that start instead of running it backwards.
        marqueeSeq = eng::tweenPositionX(*ReortText, endPos->transform().position().x, 8.0f);
        marqueeSeq->setEase(eng::Ease::Linear).setLoops(-1, eng::LoopType::Restart);
    }
    positionBtnImage = PosistionBtn ? PosistionBtn->object().get<eng::Image>() : nullptr;
    // Both captions are looked up once per opening, so OnUpdate only picks one of the two stored
    // strings when the state flips.
    whereIamText = Text(WindowTextKeys::orignalStartUI_whereIamText);
    backToTopText = Text(WindowTextKeys::orignalStartUI_backToTop);
    SetText(posText, whereIamText);
    FitList();
}

void orignalStartUI::OnUpdate() {
    if (!dynamicList) return;
    auto* content = dynamicList->object().get<eng::RectTransform>();
    // A list without a RectTransform reads as offset 0, which counts as being at the top.
    float y = content ? content->anchoredPosition().y : 0.0f;
    // The state changes only when the offset crosses kPositionFlipY: at 41 the button turns to
    // backToTop, and at exactly 40 it turns back to locatePos. Between crossings no sprite or text
    // is touched.
    if (y > kPositionFlipY && positionBtnState == PositionBtnState::locatePos) {
        positionBtnState = PositionBtnState::backToTop;
        positionStateChanged = true;
    } else if (y <= kPositionFlipY && positionBtnState == PositionBtnState::backToTop) {
        positionBtnState = PositionBtnState::locatePos;
        positionStateChanged = true;
    }
    if (!positionStateChanged) return;
    positionStateChanged = false;
    bool locate = positionBtnState == PositionBtnState::locatePos;
    eng::Image* from = locate ? localSprite : backToTopSprite;
    if (positionBtnImage && from) positionBtnImage->setSprite(from->spriteShared());
    SetText(posText, locate ? whereIamText : backToTopText);
}

void orignalStartUI::OnPositionClick() {
    PlayClick();
    if (positionBtnState == PositionBtnState::backToTop) {
        listProvider.Centered2Top(0.5f);
        return;
    }
    int rank = 0;
    // Ranks count from 1 and rows from 0, so rank 3 scrolls to row 2. A player without an area
    // rank gets the tip instead.
    if (RankControl::I().GetPlayerAreaRank(rank))
        listProvider.CenteredWithIndex(rank - 1, 0.5f);
    else
        LevelControl::I().ShowTip(LevelControl::I().langConfigHelper.orignalStartUI_NoAreaTip(),
                                  false, UIType::NormalTip);
}

void orignalStartUI::OnStartClick() {
    PlayClick();
    LevelControl& level = LevelControl::I();
    if (!level.IsComLevel()) {
        // A level in progress: restart it or go on.
        if (auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>()) ui->Show<LevelTipsUI>();
        return;
    }
    // Reached only when IsComLevel holds, and only this path closes the home screen. With a level
    // in progress the window stays open and LevelTipsUI is shown.
    level.RestartLevel();
    if (GuideControl::I().GuideIsOver()) level.needAutoPutCards = true;
    CloseSelf();
}

void orignalStartUI::OnSettingClick() {
    PlayClick();
    OpenWindow("settingUI");
}

void orignalStartUI::OnIllustratedClick() {
    PlayClick();
    OpenWindow("IllustrateUI");
}

void orignalStartUI::CloseBefore() {
    AudioControl::I().StopAudio(bgmAudioId);
}

// Undoes what Initialize and OpenLater set up. marqueeSeq is reset and updateId_ zeroed because
// those empty values are what OpenLater tests for "not started".
void orignalStartUI::Dispose() {
    gf::BaseUI::Dispose();
    if (marqueeSeq) marqueeSeq->kill();
    marqueeSeq.reset();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    if (updateId_) gf::UpdateManager::RemoveHandleById(updateId_);
    updateId_ = 0;
    gf::MsgDispatcher::RemoveEventListener("UpdateRankInfo", onUpdateRankInfo_);
    gf::MsgDispatcher::RemoveEventListener("FreshTitle", onFreshTitle_);
    LevelControl::I().SetAnimCanvasShow(false);
}

}  // namespace game::MainMenu
