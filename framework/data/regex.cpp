// Wraps PCRE2 so that a pattern is compiled once and then used for searching and replacing. The
// constructor leaves either a compiled pattern or an error text. Without a compiled pattern,
// matches returns an empty list, while first and replace return nullopt. Each search creates its
// own match data, so the calls share only the compiled pattern.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "framework/data/regex.h"

#include <pcre2.h>

namespace gf {

// Defined here so that users of the header do not need pcre2.h.
struct Regex::Code {
    pcre2_code* code;
};

Regex::Regex(std::string_view pattern) {
    int errorCode = 0;
    PCRE2_SIZE offset = 0;
    // The length is passed along, so the pattern needs no terminating zero. On failure, offset is
    // the byte position in the pattern where compiling stopped.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF, &errorCode, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR buffer[256];
        pcre2_get_error_message(errorCode, buffer, sizeof buffer);
        error_ = "pattern \"" + std::string(pattern) + "\" at " + std::to_string(offset) + ": " +
                 reinterpret_cast<const char*>(buffer);
        return;
    }
    code_ = new Code{code};
}

Regex::~Regex() {
    if (code_) pcre2_code_free(code_->code);
    delete code_;
}

// The source must lose its pointer, or both destructors would free the same pattern.
Regex::Regex(Regex&& o) noexcept : code_(o.code_), error_(std::move(o.error_)) {
    o.code_ = nullptr;
}

// Swapping hands the old pattern to o, whose destructor frees it; assigning an object to itself
// changes nothing.
Regex& Regex::operator=(Regex&& o) noexcept {
    std::swap(code_, o.code_);
    std::swap(error_, o.error_);
    return *this;
}

std::vector<Regex::Match> Regex::matches(std::string_view text) const {
    std::vector<Match> out;
    if (!code_) return out;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code_->code, nullptr), pcre2_match_data_free);
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE at = 0;
    // The end position is included so that an empty match there is found: "x*" on "ab" matches at
    // 0, 1 and 2.
    while (at <= text.size()) {
        // The whole text is passed with a start offset, not a shortened text, so look-behind can
        // still see the characters before it.
        int rc = pcre2_match(code_->code, subject, text.size(), at, 0, data.get(), nullptr);
        // No match and a matching error both end the loop; matches found so far are kept.
        if (rc < 0) break;
        PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        PCRE2_SIZE start = ovector[0], end = ovector[1];
        // \K may report a start after the end of the match attempt; keep it ordered.
        if (end < start) end = start;
        out.push_back({start, std::string(text.substr(start, end - start))});
        if (end > at) {
            at = end;
        } else {
            // Empty match: step over one whole UTF-8 character.
            ++at;
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        }
    }
    return out;
}

std::optional<Regex::Match> Regex::first(std::string_view text) const {
    if (!code_) return std::nullopt;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code_->code, nullptr), pcre2_match_data_free);
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                         data.get(), nullptr);
    if (rc < 0) return std::nullopt;
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    // \K inside a look-ahead can put the start after the end; the match then counts as empty
    // instead of the length wrapping around.
    PCRE2_SIZE end = std::max(ovector[0], ovector[1]);
    return Match{ovector[0], std::string(text.substr(ovector[0], end - ovector[0]))};
}

std::optional<std::string> Regex::replace(std::string_view text,
                                          std::string_view replacement) const {
    if (!code_) return std::nullopt;
    // A first guess with some room for growth: 10 bytes of text get a 74-byte buffer.
    std::string out(text.size() + 64, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Both input and output: the buffer's capacity going in, the result's length coming out,
        // so it is set again for each attempt.
        PCRE2_SIZE size = out.size();
        int rc =
            pcre2_substitute(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                             PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr,
                             nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
                             replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(out.data()), &size);
        // The number of replacements. Zero is a success as well and returns the text unchanged.
        if (rc >= 0) {
            out.resize(size);
            return out;
        }
        if (rc != PCRE2_ERROR_NOMEMORY) return std::nullopt;
        // After an overflow, size holds the length needed, terminating zero included, so the
        // second attempt has room. On success it excludes that zero.
        out.resize(size);
    }
    return std::nullopt;
}

}  // namespace gf
