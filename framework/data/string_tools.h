// StringTools: matching and splitting with regular expressions (look-behind and look-ahead),
// file-name parts, version comparison and placeholder filling.
//
// "Nothing" (std::nullopt) is returned where no value at all is the answer, apart from an
// empty text. A pattern that does not compile is logged and matches nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/text_form.h"

namespace gf {

class StringTools {
public:
    static std::string ChangePathFormat(std::string_view path);

    static std::optional<std::string> GetFirstMatch(std::string_view text,
                                                    std::string_view pattern);
    static std::optional<std::vector<std::string>> GetAllMatchs(std::string_view text,
                                                                std::string_view pattern);
    static std::optional<std::vector<std::string>> Split(std::string_view text,
                                                         std::string_view pattern);
    // The list forms: the same results (a vector serves as both array and list).
    static std::optional<std::vector<std::string>> GetAllMatchs2(std::string_view text,
                                                                 std::string_view pattern) {
        return GetAllMatchs(text, pattern);
    }
    static std::optional<std::vector<std::string>> Split2(std::string_view text,
                                                          std::string_view pattern) {
        return Split(text, pattern);
    }
    static std::optional<std::vector<std::string>> SplitStr(std::string_view text, char separator);
    // nullopt replacement: nothing.
    static std::optional<std::string> Replace(std::string_view text, std::string_view pattern,
                                              std::optional<std::string_view> replacement);
    static std::string RemoveReturn(std::string_view text);

    static std::optional<std::string> GetExName(std::string_view name);
    static std::string RemoveExName(std::string_view name);
    static bool IsNumber(std::string_view text);
    static std::string SubstringIndexOf(std::string_view text, char character, int n);

    // "{0}", "{1}" ... filled by position among the placeholders counted in the text.
    static std::string FormatTexts(std::string_view text, const std::vector<std::string>& args);
    template <class... A>
    static std::string Format(std::string_view text, const A&... args) {
        return FormatTexts(text, {toText(args)...});
    }

    // Whether versionA is newer than versionB ("1.10" > "1.9"); true when versionB is empty.
    // A part that is not a decimal number is logged and reads false.
    static bool isNeedUpdata(std::string_view versionA, std::string_view versionB);

    // UTF-16 code units.
    static int String2Unicode(std::string_view character);
    static std::vector<int> String2Unicodes(std::string_view text);
};

}  // namespace gf
