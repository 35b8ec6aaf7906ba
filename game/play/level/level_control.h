// LevelControl: the level in play and its orders. It draws a fresh level's milk teas from the
// tables, records the formulations delivered to the cup, completes orders and levels, rewards
// cards to deal, sets each order's dealing rules and keeps all of it in the LevelManager record
// so that a level survives a restart.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/kernel/datamgr/control_base.h"
#include "framework/ui/widgets/lang_components.h"
#include "game/play/level/level_data.h"
#include "game/play/level/milk_tea_pro.h"

namespace eng {
class RectTransform;
class Camera;
}  // namespace eng
namespace gf {
class NormalPool;
class ResourcesInfo;
}  // namespace gf

namespace game {

class LevelManager;

// Tip kinds of the no-card popup.
enum class UIType { NormalTip = 0, GuideOverTip = 1 };

class LevelControl : public gf::ControlBase<LevelControl> {
public:
    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    int CurOrderIndex() const { return Data().curOrderIndex; }
    void SetCurOrderIndex(int v) { Data().curOrderIndex = v; }
    int WaitCardNum() const { return Data().waitCardNum; }
    // Also refreshes the shown stock.
    void SetWaitCardNum(int v);
    void AddWaitCardNum(int n) { Data().waitCardNum += n; }
    // True whenever the first-time guide is not over.
    bool IsComLevel() const;
    void SetIsComLevel(bool v) { Data().isComLevel = v; }
    int CurLevelStep() const { return Data().curLevelSetp; }
    void SetCurLevelStep(int v) { Data().curLevelSetp = v; }
    bool isComFirstLevel() const { return Data().isComFirstLevle; }
    int firstLevelFirstOder() const { return Data().firstLevelFirstOder; }
    int TotalOrderNum() const;
    // The delivered formulations of the current order (the last order after the level ends).
    std::vector<int>& CurOrderComFormulationIDList();
    // The order in play still waits for this formulation: it needs it, and it is neither
    // delivered nor on its way to the cup to complete the order. Between two orders nothing is
    // needed. The board's cup, trash, hints and magnet all ask this.
    bool NeedsFormulation(int kind);
    // The order's completion is recorded once the cards that complete it have landed.
    bool IsCompletionPending() const { return !waitRecordComFormulation.empty(); }
    eng::RectTransform* UIRoot() const;
    eng::Camera* UICamera() const;

    void StartLevel();
    void RestartLevel();
    void AfterLoadScene(std::shared_ptr<gf::ResourcesInfo> handle);
    // The needed formulations of the current order, or none (warning) without its milk tea.
    const std::vector<int>* GetCurOrderFormulationIDs();
    bool ComFormulation(int formulationId);
    bool StartNextOrder();
    void ComOneOrder();
    void RecordWaitingFormulations();
    std::int64_t GetCurOrderTime() const { return Data().orderStartTim; }
    void ShowTip(const std::string& text, bool onBoard, UIType tipType);
    void SetAnimCanvasShow(bool show);
    static eng::Rect GetBrandShowUVRect(int index, bool isBrand);
    int TimedAdLeveRank() const;
    void ComFormulation_GM();
    void ComOneOrder_GM();

    // The record in play: the data manager's, or this control's own before the managers exist.
    LevelData& Data() const;
    // The data manager read a new record: the orders are parsed again from it.
    void OnRecordReplaced();

    std::shared_ptr<gf::NormalPool> normalPool;
    std::unique_ptr<MilkTeaProParser> milkTeaProParser;
    int levelStartWaitCardNum = 0;
    std::vector<int> CurOrderFormulationIDList;
    std::vector<int> CurlevelComFormulationIDList;
    std::vector<int> curOrderPutWeight;
    int curOrderPutKindLim = 0;
    static constexpr const char* LevelSceneName = "LevelScene";
    gf::LangConfigHelper langConfigHelper;
    bool isStartGame = false;
    int guideOrderMilkID = 0;
    bool isInGaming = false;
    bool needAutoPutCards = false;
    int curStep = 0;
    int curDelayStep = 0;
    std::vector<int> waitRecordComFormulation;

private:
    void GenerateLevelOrders();
    void ApplyOrderDealRules();
    void RestoreCompletedIngredients(const MilkTeaProData& order);
    LevelManager* Manager() const;
    mutable LevelData fallback_;
};

}  // namespace game
