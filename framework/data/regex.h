// Regular expressions with look-behind and look-ahead (PCRE2, UTF-8).
//
//   gf::Regex re("(?<=\\.)[^\\.]+$");
//   if (!re.ok()) log(re.error());
//   for (const auto& m : re.matches(text)) ...   // each match's start and text
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

class Regex {
public:
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool ok() const { return code_ != nullptr; }
    const std::string& error() const { return error_; }

    struct Match {
        std::size_t start = 0;
        std::string text;
    };
    // Every match, left to right; an empty match moves on by one character.
    std::vector<Match> matches(std::string_view text) const;
    std::optional<Match> first(std::string_view text) const;
    // Every match replaced; "$1" and "${name}" refer to groups.
    std::optional<std::string> replace(std::string_view text, std::string_view replacement) const;

private:
    struct Code;
    Code* code_ = nullptr;
    std::string error_;
};

}  // namespace gf
