/*
 * Scans the pattern once from left to right, copying plain bytes, collapsing doubled braces and
 * swapping placeholders for arguments. A lone brace or a bad index drops the partial output and
 * ends in nullopt.
 */
#include "framework/media/lang/composite_format.h"

namespace gf {

std::optional<std::string> CompositeFormat(std::string_view pattern,
                                           const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        // For "{0,5}" inside is "0,5" and digits "0"; without comma or colon end is npos and
        // substr takes everything.
        std::size_t end = inside.find_first_of(",:");
        std::string_view digits = inside.substr(0, end);
        // Six digits at most keep std::stoul from throwing out of range.
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        std::size_t index = std::stoul(std::string(digits));
        if (index >= args.size()) return std::nullopt;
        out += args[index];
        // Resumes after the placeholder, so braces inside an argument are not parsed.
        i = close;
    }
    return out;
}

}  // namespace gf
