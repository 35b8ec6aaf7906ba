/*
 * Converts orders between their saved text and MilkTeaProData, one string per order in list order.
 */
#include "game/play/level/milk_tea_pro.h"

namespace game {

MilkTeaProData MilkTeaProData::FromString(std::string_view text) {
    auto fields = SplitText(text, '_');
    // "1003_12/7" gives id 1003 with formulations 12 and 7; "1003" alone leaves the list empty.
    MilkTeaProData order(ParseIntOrZero(fields[0]));
    if (fields.size() > 1) ParseIntList(fields[1], order.comFormulationIDs);
    return order;
}

std::string MilkTeaProData::ToString() const {
    std::string out = std::to_string(id);
    out += '_';
    AppendJoined(out, comFormulationIDs, '/');
    return out;
}

void MilkTeaProParser::ReadDataInfos() {
    // Cleared first, so a second read replaces the orders and does not append them.
    dataList.clear();
    for (const std::string& s : dataStr) dataList.push_back(MilkTeaProData::FromString(s));
}

void MilkTeaProParser::SaveDataInfos() {
    dataStr.clear();
    for (const MilkTeaProData& order : dataList) dataStr.push_back(order.ToString());
}

}  // namespace game
