#include "game/play/level_manager.h"

#include "game/play/box_control.h"
#include "game/play/level_control.h"

namespace game {

void LevelManager::UpdateDataCallBack(const std::string& json) {
    data = LevelData::FromJson(json);
    LevelControl::I().OnRecordReplaced();
}

void LevelManager::OnSave() {
    if (auto& parser = LevelControl::I().milkTeaProParser;
        parser && &parser->dataStr == &data.milkteaProInfo)
        parser->SaveDataInfos();
    // Written after the box record, under the serial of that write.
    data.settleSerial = BoxControl::I().SavedSerial();
    SaveLocalData(data.ToJson());
}

}  // namespace game
