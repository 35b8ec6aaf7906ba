/*
 * Keeps each box's lock state and cards tied to the saved record and opens boxes when their
 * condition is met. Start-up and a replaced record take the same path: the record is parsed into
 * boxStateParser, and boxInfos is then built from it and the configured initial states. The unlock
 * methods change a BoxInfo first and then tell the play UI which index opened.
 */
#include "game/play/board/box_control.h"

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "game/play/board/box_manager.h"
#include "game/play/level/level_control.h"
#include "game/play/level/level_manager.h"
#include "game/play/level/main_level_play_ui_ctrl.h"

namespace game {

namespace {
template <class T>
T* FindManager() {
    for (const auto& m : gf::DataManagerPool::Instance().Models())
        if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
}
}  // namespace

// Without a BoxManager the callers work on fallback_, which lives in memory and is not saved.
BoxData& BoxControl::Data() const {
    if (auto* m = FindManager<BoxManager>()) return m->data;
    return fallback_;
}

std::int64_t BoxControl::SavedSerial() const {
    return Data().settleSerial;
}

void BoxControl::OnInit() {
    BoxData& d = Data();
    boxStateParser = std::make_unique<BoxStateParser>(d.boxStateInfo);
    boxStateParser->ReadDataInfos();
    guideCards.clear();
    if (const auto& settings = gf::ConfigMgr::Instance().settingConfig)
        guideCards = settings->guideCardData;
    BuildBoxInfos();
}

void BoxControl::OnRecordReplaced() {
    // Before OnInit and after OnDispose there is no parser, so there are no boxes to rebuild.
    if (!boxStateParser) return;
    boxStateParser = std::make_unique<BoxStateParser>(Data().boxStateInfo);
    boxStateParser->ReadDataInfos();
    BuildBoxInfos();
}

void BoxControl::BuildBoxInfos() {
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    static const std::vector<int> none;
    boxInfos = game::BuildBoxInfos(*boxStateParser, settings ? settings->initBoxState : none);
}

void BoxControl::OnDispose() {
    boxInfos.clear();
    boxStateParser.reset();
}

// Closes the boxes opened by video or by completed orders; a box opened by passing a level stays
// open.
void BoxControl::ResetBoxState() {
    for (BoxInfo& info : boxInfos)
        if (info.boxUnlockState == BoxUnlockState::VideoUnlock ||
            info.boxUnlockState == BoxUnlockState::ComOrderUnlock)
            info.LockBox();
}

void BoxControl::CheckComOrderUnlockBox(int orderIndex) {
    for (std::size_t i = 0; i < boxInfos.size(); ++i)
        if (boxInfos[i].CheckUnlock(BoxUnlockState::ComOrderUnlock, orderIndex))
            MainLevelPlayUICtrl::I().UnlockBox(int(i));
}

// The first box with the PassUnlock rule decides, the same one that UnlockPassLevelUnlockBox
// opens. Without such a box the answer is false.
bool BoxControl::CheckPassLevelUnlockBox() const {
    for (const BoxInfo& info : boxInfos)
        if (info.boxUnlockState == BoxUnlockState::PassUnlock) return !info.IsUnlock();
    return false;
}

void BoxControl::UnlockPassLevelUnlockBox() {
    for (std::size_t i = 0; i < boxInfos.size(); ++i)
        if (boxInfos[i].boxUnlockState == BoxUnlockState::PassUnlock) {
            boxInfos[i].CheckUnlock(BoxUnlockState::PassUnlock, 0);
            MainLevelPlayUICtrl::I().UnlockBox(int(i));
            return;
        }
}

void BoxControl::UnlockVideoBox(int index) {
    if (index < 0 || index >= int(boxInfos.size())) return;
    // The UI is told only when the unlock succeeds, so a box with another rule stays untouched.
    if (boxInfos[std::size_t(index)].CheckUnlock(BoxUnlockState::VideoUnlock, 0))
        MainLevelPlayUICtrl::I().UnlockBox(index);
}

void BoxControl::InitGuideCardData() {
    for (const std::string& entry : guideCards) {
        auto card = ParseGuideCardEntry(entry);
        if (!card || card->box >= int(boxInfos.size())) {
            gf::CLog::Warning(fmt::format("引导卡牌配置有误，已跳过：{0}", entry));
            continue;
        }
        // An entry with id 7 and count 3 adds {7, 7, 7} to its box.
        boxInfos[std::size_t(card->box)].AddCard(
            std::vector<int>(std::size_t(card->count), card->id));
    }
}

void BoxControl::SaveBoardRecords() {
    if (auto* boxes = FindManager<BoxManager>()) boxes->OnSave();
    if (auto* level = FindManager<LevelManager>()) level->OnSave();
}

}  // namespace game
