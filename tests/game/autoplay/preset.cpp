/*
 * Writes a chosen board and level into a data folder by starting the game on it, editing copies of
 * its box and level records and saving them through its own data managers. When the start or the
 * manager lookup fails, the edit is not run and why holds the reason.
 */
#include "tests/game/autoplay/preset.h"

#include "framework/kernel/datamgr/data_manager_pool.h"
#include "game/play/board/box_data.h"
#include "game/play/board/box_manager.h"
#include "game/play/level/level_data.h"
#include "game/play/level/level_manager.h"
#include "tests/game/start/game_fixture.h"

namespace game::autoplay {

bool EditSave(const std::filesystem::path& dir,
              const std::function<void(BoxData&, LevelData&)>& edit, std::string& why) {
    test::GameRun run(dir);
    if (run.RunToStartMenu() < 0) {
        why = "the start menu never showed";
        return false;
    }
    auto& pool = gf::DataManagerPool::Instance();
    auto* boxes = pool.GetModel<BoxManager>();
    auto* levels = pool.GetModel<LevelManager>();
    if (!boxes || !levels) {
        why = "no box or level manager";
        return false;
    }
    BoxData box = boxes->data;
    LevelData level = levels->data;
    // The edit comes before the serials are set, since WritePreset's edit replaces both records
    // whole and would wipe them.
    edit(box, level);
    // Equal serials: the level record belongs to this box write.
    box.settleSerial = level.settleSerial = boxes->data.settleSerial + 1;
    boxes->UpdateDataCallBack(box.ToJson());
    levels->UpdateDataCallBack(level.ToJson());
    pool.SaveData();
    return true;
}

bool WritePreset(const std::filesystem::path& dir, const Preset& preset, std::string& why) {
    return EditSave(
        dir,
        [&](BoxData& box, LevelData& level) {
            // Fresh records keep nothing of the folder's earlier level: what the preset does not
            // name takes its default.
            box = BoxData{};
            box.boxStateInfo = preset.boxes;
            level = LevelData{};
            level.isComLevel = false;
            level.waitCardNum = preset.stock;
            level.curOrderIndex = preset.order;
            level.milkteaProInfo = preset.orders;
            level.isComFirstLevle = true;
            level.firstLevelFirstOder = preset.order;
        },
        why);
}

}  // namespace game::autoplay
