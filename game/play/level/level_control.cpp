/*
 * Runs a level as a chain of orders. StartLevel draws new orders or resumes the saved ones,
 * ComFormulation notes deliveries, and the last delivery queues ComOneOrder, which moves the order
 * index on; StartNextOrder then opens the next order. The index counts from 1 and ends one past
 * the last order when the level is done. Progress lives in the record behind Data(), while
 * isInGaming and waitRecordComFormulation hold the state between a completing delivery and the
 * next order.
 */
#include "game/play/level/level_control.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/player.h"
#include "engine/core/world.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/media/time/local_clock.h"
#include "framework/media/time/time_helper.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/box_control.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/flash_guid_control.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_manager.h"
#include "game/play/level/level_orders.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/ranking/rank_control.h"

namespace game {

namespace {
bool Has(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
// Handed out by reference when there are no orders, and emptied each time so that an earlier
// caller's additions do not linger.
std::vector<int> kNoFormulations;
}  // namespace

LevelManager* LevelControl::Manager() const {
    for (const auto& m : gf::DataManagerPool::Instance().Models())
        if (auto* level = dynamic_cast<LevelManager*>(m.get())) return level;
    return nullptr;
}

// Before the managers exist, reads and writes go to the fallback, which is not merged into the
// manager's record here.
LevelData& LevelControl::Data() const {
    if (LevelManager* m = Manager()) return m->data;
    return fallback_;
}

// Before OnInit there is no parser to replace, and OnInit reads the current record itself.
void LevelControl::OnRecordReplaced() {
    if (!milkTeaProParser) return;
    milkTeaProParser = std::make_unique<MilkTeaProParser>(Data().milkteaProInfo);
    milkTeaProParser->ReadDataInfos();
}

void LevelControl::OnInit() {
    isInGaming = false;
    isStartGame = false;
    langConfigHelper = gf::LangConfigHelper();
    normalPool = std::make_shared<gf::NormalPool>();
    eng::RectTransform* root = UIRoot();
    normalPool->CreateObjectPool("NormalPool", 10, 10.0f, root ? &root->object() : nullptr, false);
    milkTeaProParser = std::make_unique<MilkTeaProParser>(Data().milkteaProInfo);
    milkTeaProParser->ReadDataInfos();
    if (const auto& settings = gf::ConfigMgr::Instance().settingConfig) {
        guideOrderMilkID = settings->guideMilkID;
        levelStartWaitCardNum = settings->perLevelWaitCardNum;
    }
}

void LevelControl::OnDispose() {
    if (normalPool) normalPool->DestroyObjectPool();
    normalPool.reset();
    milkTeaProParser.reset();
}

void LevelControl::SetWaitCardNum(int v) {
    Data().waitCardNum = v;
    MainLevelPlayUICtrl::I().RefreshWaitCard();
}

// While the guide is not over this stays true even after SetIsComLevel(false), so every StartLevel
// then begins a fresh level.
bool LevelControl::IsComLevel() const {
    return Data().isComLevel || !GuideControl::I().GuideIsOver();
}

int LevelControl::TotalOrderNum() const {
    return milkTeaProParser ? int(milkTeaProParser->dataList.size()) : 0;
}

std::vector<int>& LevelControl::CurOrderComFormulationIDList() {
    int n = TotalOrderNum();
    if (n == 0) {
        kNoFormulations.clear();
        return kNoFormulations;
    }
    // With 3 orders, index 4 (level done) gives position 2, the last order, and index 0 gives
    // position 0.
    int at = std::clamp(CurOrderIndex() - 1, 0, n - 1);
    return milkTeaProParser->dataList[std::size_t(at)].comFormulationIDs;
}

bool LevelControl::NeedsFormulation(int kind) {
    return isInGaming && Has(CurOrderFormulationIDList, kind) &&
           !Has(CurOrderComFormulationIDList(), kind) && !Has(waitRecordComFormulation, kind);
}

eng::RectTransform* LevelControl::UIRoot() const {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->UIRoot() : nullptr;
}

eng::Camera* LevelControl::UICamera() const {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->UICamera() : nullptr;
}

void LevelControl::GenerateLevelOrders() {
    std::vector<std::vector<std::string>> starWeights;
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicOrders)
        starWeights.push_back(row.starWeight);
    // The game:: prefix is needed, because this method hides the free function of the same name.
    milkTeaProParser->dataList =
        game::GenerateLevelOrders(starWeights, gf::ConfigMgr::Instance().milkTeaStarValue,
                                  GuideControl::I().GuideIsOver(), guideOrderMilkID);
}

// The fresh branch resets the board, stock and orders; the other keeps the saved orders and only
// rebuilds the list of ingredients delivered in this level. Both then load the current order's
// rules and needs.
void LevelControl::StartLevel() {
    FlashGuidControl::I().StartTimer();
    curDelayStep = 0;
    curStep = 0;
    isStartGame = true;
    isInGaming = true;
    CurOrderFormulationIDList.clear();
    if (IsComLevel()) {
        gf::MsgDispatcher::SendMessage("StartNewLevel");
        SetIsComLevel(false);
        CurlevelComFormulationIDList.clear();
        // A completion still in the air belonged to the level that is left.
        waitRecordComFormulation.clear();
        BoxControl::I().ResetBoxState();
        if (GameControl* board = GameControl::I()) board->ResetBox();
        Data().orderStartTim = gf::TimeHelper::ToTimestampLong(gf::LocalClock::Now());
        SetCurOrderIndex(1);
        SetWaitCardNum(levelStartWaitCardNum);
        GenerateLevelOrders();
    } else {
        for (const MilkTeaProData& order : milkTeaProParser->dataList)
            RestoreCompletedIngredients(order);
    }
    // A saved index of 0 or less would point before the first order.
    if (CurOrderIndex() <= 0) SetCurOrderIndex(1);
    ApplyOrderDealRules();
    GetCurOrderFormulationIDs();
    // When the level scene is already active no load will follow, so the window is opened or
    // restarted here.
    if (eng::Player::hasCurrent() &&
        eng::Player::current().world().activeScene().name() == LevelSceneName)
        AfterLoadScene(nullptr);
    AdControl::I().ReportStartLeve(CurOrderIndex());
    // The pause is one-shot, so an earlier one has to be stopped before a new one starts.
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
}

// Marking the level complete sends StartLevel down its fresh branch, which clears the mark again.
void LevelControl::RestartLevel() {
    SetIsComLevel(true);
    StartLevel();
    if (GameControl* board = GameControl::I()) board->ResetCheckNeedPopRemoveUICondition();
}

// A scene that finishes loading before StartLevel has run is ignored.
void LevelControl::AfterLoadScene(std::shared_ptr<gf::ResourcesInfo>) {
    if (!isStartGame) return;
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    if (ctrl.mainPlayUI())
        ctrl.Restart();
    else
        ctrl.OpenMainPlayUI();
}

// Merges without duplicates: {1, 2} with an order's {2, 3} becomes {1, 2, 3}.
void LevelControl::RestoreCompletedIngredients(const MilkTeaProData& order) {
    for (int id : order.comFormulationIDs)
        if (!Has(CurlevelComFormulationIDList, id)) CurlevelComFormulationIDList.push_back(id);
}

// Without a table row the limit and weights of the previous order stay in force.
void LevelControl::ApplyOrderDealRules() {
    const auto* row = gf::ConfigMgr::Instance().dicOrders.Find(CurOrderIndex());
    if (!row) {
        gf::CLog::Warning(fmt::format("不存在订单id为{0}的订单", CurOrderIndex()));
        return;
    }
    // The table has two kind limits per order; the second applies once the first level has been
    // completed.
    curOrderPutKindLim = isComFirstLevel() ? row->limiKindNum2 : row->limiKindNum;
    gf::CLog::Log(fmt::format("当前的限制种类数量为{0}", curOrderPutKindLim));
    curOrderPutWeight = row->cardWeight;
}

// Without a milk tea the needed list is left as it was; StartLevel empties it beforehand.
const std::vector<int>* LevelControl::GetCurOrderFormulationIDs() {
    int at = CurOrderIndex() - 1;
    // A position outside the list (after the last order, or a bad saved index) is a missing row.
    int id = at >= 0 && at < TotalOrderNum() ? milkTeaProParser->dataList[std::size_t(at)].id : 0;
    const auto* tea = gf::ConfigMgr::Instance().dicMilkTea.Find(id);
    if (!tea) {
        gf::CLog::Warning(fmt::format("不存在奶茶id为{0}的奶茶", id));
        return nullptr;
    }
    CurOrderFormulationIDList = tea->formulationIDs;
    return &tea->formulationIDs;
}

// Returns true only for the delivery that completes the order. If the order needs {1, 2, 3} and
// {1, 2} are delivered, 3 moves to the waiting list until its cards land.
bool LevelControl::ComFormulation(int formulationId) {
    // Between two orders, or with the order's completion already on its way, a run completes
    // nothing: each order completes once.
    if (!isInGaming || IsCompletionPending()) return false;
    std::vector<int>& delivered = CurOrderComFormulationIDList();
    if (!Has(delivered, formulationId)) delivered.push_back(formulationId);
    MainLevelPlayUICtrl::I().RefreshMaterialMeshItemState();
    // Only the counts are compared, so callers must pass a formulation the order needs, as
    // NeedsFormulation tells.
    if (delivered.size() != CurOrderFormulationIDList.size()) return false;
    if (!Has(waitRecordComFormulation, formulationId))
        waitRecordComFormulation.push_back(formulationId);
    // Taken back out so that the order's list stays incomplete until the landing; the waiting list
    // keeps NeedsFormulation from asking for it again.
    delivered.erase(std::remove(delivered.begin(), delivered.end(), formulationId),
                    delivered.end());
    // Recording must run before completing: ComOneOrder moves the index on, and the waiting
    // formulation would then land in the next order's list.
    MainLevelPlayUICtrl::I().AddAfterMoveComCallBack([this] { RecordWaitingFormulations(); });
    MainLevelPlayUICtrl::I().AddAfterMoveComCallBack([this] { ComOneOrder(); });
    return true;
}

void LevelControl::RecordWaitingFormulations() {
    std::vector<int>& delivered = CurOrderComFormulationIDList();
    for (int id : waitRecordComFormulation)
        if (!Has(delivered, id)) delivered.push_back(id);
    // Emptying the list ends IsCompletionPending, so deliveries can count again once the next
    // order starts.
    waitRecordComFormulation.clear();
}

void LevelControl::ComOneOrder() {
    // A finished level stays finished.
    if (CurOrderIndex() > TotalOrderNum()) return;
    curStep = 0;
    // Blocks deliveries until StartNextOrder sets it again.
    isInGaming = false;
    BoxControl::I().CheckComOrderUnlockBox(CurOrderIndex());
    // Worked out before the index moves, since the steps below need the answer for the order just
    // finished.
    bool levelComplete = CurOrderIndex() == TotalOrderNum();
    if (levelComplete) RankControl::I().RecordPlayerComChallage();
    int milkTea = 0;
    int at = CurOrderIndex() - 1;
    if (at >= 0 && at < TotalOrderNum()) {
        milkTea = milkTeaProParser->dataList[std::size_t(at)].id;
        RestoreCompletedIngredients(milkTeaProParser->dataList[std::size_t(at)]);
    }
    // Sent while CurOrderIndex still names the finished order.
    gf::MsgDispatcher::SendMessage("ComOneOrder", gf::Args::Of(milkTea, levelComplete));
    AdControl::I().ReportLevelSucceed(CurOrderIndex());
    // This adds to the stock without refreshing the shown number, unlike SetWaitCardNum.
    if (const auto* row = gf::ConfigMgr::Instance().dicOrders.Find(CurOrderIndex()))
        AddWaitCardNum(row->oneFoodReward);
    // After order 3 of 3 the index becomes 4, which the check at the top then turns away.
    SetCurOrderIndex(CurOrderIndex() + 1);
    SetIsComLevel(levelComplete);
    LevelData& d = Data();
    if (!d.isComFirstLevle) {
        // During the first level this keeps the furthest order index reached; a restart does not
        // lower it.
        if (CurOrderIndex() >= d.firstLevelFirstOder) {
            d.firstLevelFirstOder = CurOrderIndex();
            gf::CLog::Log(fmt::format("当前记录的值为{0}", d.firstLevelFirstOder));
        }
        if (levelComplete) d.isComFirstLevle = true;
    }
}

// ComOneOrder has already moved the index, so this only opens that order; past the last one it
// stops the idle hint and returns false.
bool LevelControl::StartNextOrder() {
    if (TotalOrderNum() < CurOrderIndex()) {
        WeakGuideControl::I().ResetTimer();
        return false;
    }
    SetCurLevelStep(0);
    isInGaming = true;
    ApplyOrderDealRules();
    GetCurOrderFormulationIDs();
    gf::MsgDispatcher::SendMessage("StartNextOrderRefresh");
    AdControl::I().ReportStartLeve(CurOrderIndex());
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
    return true;
}

// A normal tip meant for the board is dropped when there is no board; it does not fall back to the
// popup.
void LevelControl::ShowTip(const std::string& text, bool onBoard, UIType tipType) {
    if (tipType == UIType::NormalTip && onBoard) {
        if (GameControl* board = GameControl::I()) board->ShowTip(text);
        return;
    }
    MainLevelPlayUICtrl::I().ShowNoCardTip(int(tipType), text);
}

void LevelControl::SetAnimCanvasShow(bool show) {
    if (GameControl* board = GameControl::I()) board->SetAnimCanvasShow(show);
}

eng::Rect LevelControl::GetBrandShowUVRect(int index, bool isBrand) {
    int n = isBrand ? index + 13 : index;
    int column = n >= 1 ? (n - 1) % 5 : 0;
    int row = n >= 1 ? (n - 1) / 5 : 0;
    return {0.11f + 0.156f * float(column), 0.8f - 0.156f * float(row), 0.15f, 0.15f};
}

int LevelControl::TimedAdLeveRank() const {
    return AdControl::I().TimedAdTier(CurOrderIndex());
}

// Delivers the first missing formulation and completes the order at once, without waiting for
// cards to land.
void LevelControl::ComFormulation_GM() {
    if (!isInGaming) return;
    std::vector<int>& delivered = CurOrderComFormulationIDList();
    for (int id : CurOrderFormulationIDList)
        if (!Has(delivered, id)) {
            delivered.push_back(id);
            break;
        }
    MainLevelPlayUICtrl::I().RefreshMaterialMeshItemState();
    if (delivered.size() == CurOrderFormulationIDList.size()) ComOneOrder();
}

// Fills in everything the order needs first, so ComOneOrder sees a fully delivered order.
void LevelControl::ComOneOrder_GM() {
    if (!isInGaming) return;
    std::vector<int>& delivered = CurOrderComFormulationIDList();
    for (int id : CurOrderFormulationIDList) {
        if (!Has(CurlevelComFormulationIDList, id)) CurlevelComFormulationIDList.push_back(id);
        if (!Has(delivered, id)) delivered.push_back(id);
    }
    ComOneOrder();
}

}  // namespace game
