#include "framework/data/string_tools.h"

#include <fmt/format.h>

#include <charconv>

#include "framework/data/clog.h"
#include "framework/data/encoding/utf16.h"
#include "framework/data/regex.h"

namespace gf {
namespace {

Regex compiled(std::string_view pattern) {
    Regex re(pattern);
    if (!re.ok()) CLog::Error("StringTools: " + re.error());
    return re;
}

}  // namespace

std::string StringTools::ChangePathFormat(std::string_view path) {
    std::string out(path);
    for (auto& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::optional<std::string> StringTools::GetFirstMatch(std::string_view text,
                                                      std::string_view pattern) {
    if (text.empty() || pattern.empty()) return std::nullopt;
    auto match = compiled(pattern).first(text);
    if (!match || match->text.empty()) return std::nullopt;
    return match->text;
}

std::optional<std::vector<std::string>> StringTools::GetAllMatchs(std::string_view text,
                                                                  std::string_view pattern) {
    if (text.empty() || pattern.empty()) return std::nullopt;
    auto matches = compiled(pattern).matches(text);
    if (matches.empty()) return std::nullopt;
    std::vector<std::string> out;
    for (auto& m : matches) out.push_back(std::move(m.text));
    return out;
}

std::optional<std::vector<std::string>> StringTools::Split(std::string_view text,
                                                           std::string_view pattern) {
    if (text.empty() || pattern.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (const auto& m : compiled(pattern).matches(text)) {
        if (m.text.empty() && (m.start == 0 || m.start == text.size())) continue;
        pieces.emplace_back(text.substr(from, m.start - from));
        from = m.start + m.text.size();
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::optional<std::vector<std::string>> StringTools::SplitStr(std::string_view text,
                                                              char separator) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + 1)
        pieces.emplace_back(text.substr(from, at - from));
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::optional<std::string> StringTools::Replace(std::string_view text, std::string_view pattern,
                                                std::optional<std::string_view> replacement) {
    if (text.empty() || pattern.empty() || !replacement) return std::nullopt;
    return compiled(pattern).replace(text, *replacement);
}

std::string StringTools::RemoveReturn(std::string_view text) {
    return Replace(text, "\r\n|\r|\n", "").value_or(std::string(text));
}

std::optional<std::string> StringTools::GetExName(std::string_view name) {
    return GetFirstMatch(name, "(?<=\\.)[^\\.]+$");
}

std::string StringTools::RemoveExName(std::string_view name) {
    return GetFirstMatch(name, ".+(?=\\.)").value_or(std::string(name));
}

bool StringTools::IsNumber(std::string_view text) {
    static const Regex number("^\\-?[0-9]+(\\.[0-9]*)?$");
    return number.first(text).has_value();
}

std::string StringTools::SubstringIndexOf(std::string_view text, char character, int n) {
    if (n < 0) return std::string(text);
    std::size_t last = std::string_view::npos;
    std::size_t from = 0;
    for (int seen = 0; seen <= n; ++seen) {
        auto at = text.find(character, from);
        if (at == std::string_view::npos) break;
        last = at;
        from = at + 1;
    }
    return last == std::string_view::npos ? std::string(text) : std::string(text.substr(0, last));
}

std::string StringTools::FormatTexts(std::string_view text, const std::vector<std::string>& args) {
    static const Regex placeholder("\\{[0-9]+\\}");
    std::size_t count = placeholder.matches(text).size();
    std::string out(text);
    for (std::size_t i = 0; i < count && i < args.size(); ++i) {
        std::string mark = "{" + std::to_string(i) + "}";
        for (std::size_t at = 0; (at = out.find(mark, at)) != std::string::npos;
             at += args[i].size())
            out.replace(at, mark.size(), args[i]);
    }
    return out;
}

bool StringTools::isNeedUpdata(std::string_view versionA, std::string_view versionB) {
    if (versionB.empty()) return true;
    auto a = SplitStr(versionA, '.').value_or(std::vector<std::string>{});
    auto b = *SplitStr(versionB, '.');
    auto part = [&](const std::vector<std::string>& parts, std::size_t i, long long& out) {
        out = 0;
        if (i >= parts.size()) return true;
        const auto& p = parts[i];
        auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), out);
        return ec == std::errc() && ptr == p.data() + p.size() && !p.empty();
    };
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        long long x = 0, y = 0;
        if (!part(a, i, x) || !part(b, i, y)) {
            CLog::Error(fmt::format("版本号格式错误：{} / {}", versionA, versionB));
            return false;
        }
        if (x != y) return x > y;
    }
    return false;
}

int StringTools::String2Unicode(std::string_view character) {
    auto units = toUtf16(character);
    return units.empty() ? 0 : units[0];
}

std::vector<int> StringTools::String2Unicodes(std::string_view text) {
    auto units = toUtf16(text);
    return {units.begin(), units.end()};
}

}  // namespace gf
