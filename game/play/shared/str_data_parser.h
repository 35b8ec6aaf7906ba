// StrDataParser: the base of the game's saved string lists ("_" between fields, "/" between
// list items). The parser keeps the saved list of the record by reference, so SaveDataInfos
// writes straight into the record that the data manager saves.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A decimal int32, or 0 for anything that does not parse as a whole.
int ParseIntOrZero(std::string_view text);
// Pieces between separators, empty ones included ("a__b" gives three).
std::vector<std::string_view> SplitText(std::string_view text, char separator);
// The ints of a "/"-joined field; an empty field gives none.
void ParseIntList(std::string_view field, std::vector<int>& out);
void AppendJoined(std::string& out, const std::vector<int>& values, char separator);

template <class TKey, class TValue>
class StrDataParser {
public:
    explicit StrDataParser(std::vector<std::string>& saved) : dataStr(saved) {}
    virtual ~StrDataParser() = default;
    StrDataParser(const StrDataParser&) = delete;
    StrDataParser& operator=(const StrDataParser&) = delete;

    virtual void ReadDataInfos() = 0;
    virtual void SaveDataInfos() = 0;

    std::map<TKey, TValue> dataDir;
    std::vector<TValue> dataList;
    std::vector<std::string>& dataStr;
    std::string stringBuilder;
};

}  // namespace game
