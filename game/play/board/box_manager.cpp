/*
 * Loads the box record and saves it as JSON, running the pair's Prepare step before serializing; a
 * replaced record is announced to BoxControl.
 */
#include "game/play/board/box_manager.h"

#include "game/play/board/board_records.h"
#include "game/play/board/box_control.h"

namespace game {

void BoxManager::OnInit() {
    UpdataData(true);
    board_records::Resolve(this, nullptr);
}

void BoxManager::UpdateDataCallBack(const std::string& json) {
    data = BoxData::FromJson(json);
    BoxControl::I().OnRecordReplaced();
}

void BoxManager::OnSave() {
    board_records::Prepare();
    SaveLocalData(data.ToJson());
}

}  // namespace game
