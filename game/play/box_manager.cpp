/*
 * Loads the box record and writes it back, telling BoxControl after each load that the record was
 * replaced.
 */
#include "game/play/box_manager.h"

#include "game/play/box_control.h"

namespace game {

void BoxManager::UpdateDataCallBack(const std::string& json) {
    data = BoxData::FromJson(json);
    BoxControl::I().OnRecordReplaced();
}

void BoxManager::OnSave() {
    // Copied before the parser overwrites it: a save at serial 4 ends at 5, with the boxes of 4 in
    // prevBoxStateInfo.
    std::vector<std::string> previous = data.boxStateInfo;
    // A parser bound to another list would not fill this record.
    if (auto& parser = BoxControl::I().boxStateParser;
        parser && &parser->dataStr == &data.boxStateInfo)
        parser->SaveDataInfos();
    data.prevBoxStateInfo = std::move(previous);
    ++data.settleSerial;
    SaveLocalData(data.ToJson());
}

}  // namespace game
