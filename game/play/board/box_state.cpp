/*
 * Turns each box's saved string into a shared record and back, and builds the boxes from their
 * unlock codes on top of those records. Edits made through a BoxInfo land in the record that
 * SaveDataInfos writes out, so nothing has to be copied back.
 */
#include "game/play/board/box_state.h"

#include <charconv>

namespace game {

BoxStateData BoxStateData::FromString(std::string_view text) {
    auto fields = SplitText(text, '_');
    BoxStateData state;
    state.isUnlock = ParseIntOrZero(fields[0]) == 1;
    if (fields.size() > 1) ParseIntList(fields[1], state.cardIDs);
    return state;
}

std::string BoxStateData::ToString() const {
    std::string out = isUnlock ? "1_" : "0_";
    AppendJoined(out, cardIDs, '/');
    return out;
}

void BoxStateParser::ReadDataInfos() {
    // A BoxInfo built before this call keeps its old record, and its edits no longer reach the
    // saved strings; build the boxes again after reading.
    dataList.clear();
    for (const std::string& s : dataStr)
        dataList.push_back(std::make_shared<BoxStateData>(BoxStateData::FromString(s)));
}

void BoxStateParser::SaveDataInfos() {
    dataStr.clear();
    for (const auto& state : dataList) dataStr.push_back(state->ToString());
}

// Both rule and parameter must match exactly: a box with code 5 opens for ComOrderUnlock with 5,
// not with 6.
bool BoxInfo::CheckUnlock(BoxUnlockState state, int param) {
    if (state != boxUnlockState || param != unlockParam) return false;
    stateData->isUnlock = true;
    return true;
}

void BoxInfo::AddCard(const std::vector<int>& ids) {
    stateData->cardIDs.insert(stateData->cardIDs.end(), ids.begin(), ids.end());
}

void BoxInfo::RemoveTopCard(int count) {
    auto& ids = stateData->cardIDs;
    int removed = 0;
    // A count of 0 or less empties the stack; a count above its size stops when the stack is
    // empty.
    while (!ids.empty() && (count <= 0 || removed < count)) {
        ids.pop_back();
        ++removed;
    }
}

std::vector<BoxInfo> BuildBoxInfos(BoxStateParser& parser, const std::vector<int>& initBoxState) {
    std::vector<BoxInfo> infos;
    infos.reserve(initBoxState.size());
    for (std::size_t i = 0; i < initBoxState.size(); ++i) {
        int code = initBoxState[i];
        if (i >= parser.dataList.size()) {
            auto fresh = std::make_shared<BoxStateData>();
            // The code decides the lock just for a new record; a saved one keeps its own state, so
            // a box opened earlier stays open.
            fresh->isUnlock = code == 0;
            parser.dataList.push_back(fresh);
        }
        BoxUnlockState rule = code == -2   ? BoxUnlockState::PassUnlock
                              : code == -1 ? BoxUnlockState::VideoUnlock
                              : code == 0  ? BoxUnlockState::None
                                           : BoxUnlockState::ComOrderUnlock;
        int param = rule == BoxUnlockState::ComOrderUnlock ? code : 0;
        infos.emplace_back(parser.dataList[i], rule, param);
    }
    return infos;
}

std::optional<GuideCardEntry> ParseGuideCardEntry(std::string_view text) {
    auto fields = SplitText(text, '_');
    if (fields.size() != 3) return std::nullopt;
    int values[3];
    for (int k = 0; k < 3; ++k) {
        auto f = fields[std::size_t(k)];
        auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), values[k]);
        // Requiring the number to fill its whole field refuses "1_2x_3", while "1_20_3" gives box
        // 1, id 20, count 3.
        if (ec != std::errc() || end != f.data() + f.size() || f.empty()) return std::nullopt;
    }
    if (values[0] < 0 || values[2] <= 0) return std::nullopt;
    return GuideCardEntry{values[0], values[1], values[2]};
}

}  // namespace game
