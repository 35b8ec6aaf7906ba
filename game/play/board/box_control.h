// BoxControl: every box's lock rule, whether it is open, and the cards lying in it, kept in the
// BoxManager record so that a level in progress comes back with the same boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/datamgr/control_base.h"
#include "game/play/board/box_data.h"
#include "game/play/board/box_state.h"

namespace game {

class BoxManager;

class BoxControl : public gf::ControlBase<BoxControl> {
public:
    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    void ResetBoxState();
    void CheckComOrderUnlockBox(int orderIndex);
    bool CheckPassLevelUnlockBox() const;
    void UnlockPassLevelUnlockBox();
    void UnlockVideoBox(int index);
    // The guide level's preset cards; malformed entries and boxes outside the board are
    // skipped with a warning.
    void InitGuideCardData();

    // The serial of the last box write (the level record is saved under it).
    std::int64_t SavedSerial() const;
    // The data manager read a new record: the boxes are parsed again from it.
    void OnRecordReplaced();
    // Saves the box record, then the level record: the pair a restart reads.
    static void SaveBoardRecords();

    std::unique_ptr<BoxStateParser> boxStateParser;
    std::vector<BoxInfo> boxInfos;
    std::vector<std::string> guideCards;

private:
    BoxData& Data() const;
    void BuildBoxInfos();
    mutable BoxData fallback_;
};

}  // namespace game
