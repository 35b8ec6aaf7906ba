#include "tests/game/autoplay/preset.h"

#include "framework/kernel/datamgr/data_manager_pool.h"
#include "game/play/box_data.h"
#include "game/play/box_manager.h"
#include "game/play/level_data.h"
#include "game/play/level_manager.h"
#include "tests/game/start/game_fixture.h"

namespace game::autoplay {

bool WritePreset(const std::filesystem::path& dir, const Preset& preset, std::string& why) {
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
    // Equal serials: the level record belongs to this box write.
    const std::int64_t serial = boxes->data.settleSerial + 1;
    BoxData box;
    box.boxStateInfo = preset.boxes;
    box.settleSerial = serial;
    LevelData level;
    level.isComLevel = false;
    level.waitCardNum = preset.stock;
    level.curOrderIndex = preset.order;
    level.milkteaProInfo = preset.orders;
    level.isComFirstLevle = true;
    level.firstLevelFirstOder = preset.order;
    level.settleSerial = serial;
    boxes->UpdateDataCallBack(box.ToJson());
    levels->UpdateDataCallBack(level.ToJson());
    pool.SaveData();
    return true;
}

}  // namespace game::autoplay
