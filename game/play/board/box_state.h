// The boxes' lock rules and saved stacks: one string per box, "1" (open) or "0" (locked), "_",
// then the card kinds bottom to top joined by "/".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/shared/str_data_parser.h"

namespace game {

namespace BoxConst {
enum class BoxUnlockState { None = 0, VideoUnlock = 1, PassUnlock = 2, ComOrderUnlock = 3 };
}
using BoxConst::BoxUnlockState;

struct BoxStateData {
    bool isUnlock = false;
    std::vector<int> cardIDs;  // bottom to top

    static BoxStateData FromString(std::string_view text);
    std::string ToString() const;
};

// Records are shared so that a box's BoxInfo and the parser's list name the same stack.
class BoxStateParser : public StrDataParser<int, std::shared_ptr<BoxStateData>> {
public:
    using StrDataParser::StrDataParser;
    void ReadDataInfos() override;
    void SaveDataInfos() override;
};

class BoxInfo {
public:
    BoxInfo(std::shared_ptr<BoxStateData> state, BoxUnlockState rule, int param)
        : stateData(std::move(state)), boxUnlockState(rule), unlockParam(param) {}

    bool IsUnlock() const { return stateData->isUnlock; }
    // The saved stack, edited in place by the board.
    std::vector<int>& CardIDs() const { return stateData->cardIDs; }
    void LockBox() { stateData->isUnlock = false; }
    bool CheckUnlock(BoxUnlockState state, int param);
    void AddCard(const std::vector<int>& ids);
    void RemoveTopCard(int count);

    std::shared_ptr<BoxStateData> stateData;
    BoxUnlockState boxUnlockState;
    int unlockParam;
};

// One box per code of initBoxState: the saved record i when there is one, else a new one
// (open for code 0) appended to the parser's list. The rule always comes from the code.
std::vector<BoxInfo> BuildBoxInfos(BoxStateParser& parser, const std::vector<int>& initBoxState);

// "box_id_count"; nullopt for an entry that is not three numbers with a count above 0.
struct GuideCardEntry {
    int box = 0;
    int id = 0;
    int count = 0;
};
std::optional<GuideCardEntry> ParseGuideCardEntry(std::string_view text);

}  // namespace game
