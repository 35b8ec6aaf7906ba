// One order of a level and the parser of the level's saved order list: "id_f1/f2/...", the
// milk tea followed by the formulations already delivered, in delivery order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/play/shared/str_data_parser.h"

namespace game {

struct MilkTeaProData {
    int id = 0;
    std::vector<int> comFormulationIDs;

    MilkTeaProData() = default;
    explicit MilkTeaProData(int milkTeaId) : id(milkTeaId) {}

    static MilkTeaProData FromString(std::string_view text);
    std::string ToString() const;
};

class MilkTeaProParser : public StrDataParser<int, MilkTeaProData> {
public:
    using StrDataParser::StrDataParser;
    void ReadDataInfos() override;
    void SaveDataInfos() override;
};

}  // namespace game
