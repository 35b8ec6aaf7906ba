/*
 * Loads and saves the level record together with the board_records steps, and tells the level
 * control whenever the record is replaced.
 */
#include "game/play/level/level_manager.h"

#include "game/play/board/board_records.h"
#include "game/play/level/level_control.h"

namespace game {

void LevelManager::OnInit() {
    UpdataData(true);
    board_records::Resolve(nullptr, this);
}

void LevelManager::UpdateDataCallBack(const std::string& json) {
    data = LevelData::FromJson(json);
    LevelControl::I().OnRecordReplaced();
}

void LevelManager::OnSave() {
    // Runs before ToJson, so whatever it changes in data still reaches the saved text.
    board_records::Prepare();
    SaveLocalData(data.ToJson());
}

}  // namespace game
