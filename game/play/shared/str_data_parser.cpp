/*
 * Splits and joins the delimited text of saved lists. ParseIntList cuts a field with SplitText and
 * turns each piece into a number with ParseIntOrZero; AppendJoined with '/' writes the same form
 * back.
 */
#include "game/play/shared/str_data_parser.h"

#include <charconv>

namespace game {

int ParseIntOrZero(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so a leading plus is skipped here.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    // Trailing characters fail the whole text: "12a" gives 0, not 12.
    if (ec != std::errc() || end != last || first == last) return 0;
    return value;
}

// The pieces are views into text, so its characters must outlive them.
std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

void ParseIntList(std::string_view field, std::vector<int>& out) {
    // SplitText would return one empty piece here, which would add a 0 to the list.
    if (field.empty()) return;
    for (std::string_view piece : SplitText(field, '/')) out.push_back(ParseIntOrZero(piece));
}

void AppendJoined(std::string& out, const std::vector<int>& values, char separator) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += std::to_string(values[i]);
    }
}

}  // namespace game
