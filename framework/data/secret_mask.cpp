#include "framework/data/secret_mask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/data/json.h"

namespace gf {
namespace {

using Extra = std::initializer_list<std::string_view>;

// JSON texts inside string values inside string values...: deeper ones are masked at their own
// level only.
constexpr int kMaxStringNesting = 8;
// Longer runs before a "=" are no key (and the scan back stays short).
constexpr std::size_t kMaxKeyLength = 64;

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
// A character's kind where a key is split into words: a table lookup per character.
enum CharKind : std::uint8_t { kOther, kLower, kUpper, kDigit };
constexpr std::array<CharKind, 256> kCharKinds = [] {
    std::array<CharKind, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c) t[c] = kLower;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = kUpper;
    for (int c = '0'; c <= '9'; ++c) t[c] = kDigit;
    return t;
}();
CharKind kindOf(char c) {
    return kCharKinds[static_cast<unsigned char>(c)];
}

// Characters a JSON text holds as they stand: printable ASCII but the backslash.
constexpr std::array<bool, 256> kPlainInText = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[c] = c != '\\';
    return t;
}();

// The word key[from, to) (letters and digits), compared lower-cased where it stands: keys are
// asked for every "k=v" of a long answer, so nothing is copied, and only the secret words
// starting with the word's first letter are compared.
bool secretWord(std::string_view key, std::size_t from, std::size_t to) {
    const std::size_t n = to - from;
    auto startsWith = [&](std::string_view p) {
        if (n < p.size()) return false;
        for (std::size_t i = 1; i < p.size(); ++i)
            if (lowerAscii(key[from + i]) != p[i]) return false;
        return true;
    };
    auto is = [&](std::string_view w) { return n == w.size() && startsWith(w); };
    switch (lowerAscii(key[from])) {
        case 't':
            return startsWith("token");
        case 'p':
            return startsWith("password") || startsWith("passwd") || is("pwd");
        case 's':
            return startsWith("secret") || startsWith("session") || is("sign") || is("signature");
        case 'c':
            return is("cdk");
        case 'r':
            return is("redeem");
        default:
            return false;
    }
}

// The length of the UTF-8 sequence starting at s[i] (its first byte 0x80 or above), 0 when it
// is none: overlong forms, surrogates and code points past U+10FFFF are refused, as JSON
// readers refuse them.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// The four hex digits at s[i], -1 when they are not there.
int hex4(std::string_view s, std::size_t i) {
    if (i + 4 > s.size()) return -1;
    int v = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
        const char c = s[k];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// raw is the content between the quotes, escapes included, decoded as a JSON reader decodes
// it; kept as it is when a reader would refuse it (an unknown or cut escape, a lone surrogate,
// a bare control character, bytes that are no UTF-8). One pass, no allocation beyond the
// result: keys and values of every answer logged come through here.
std::string decodeJsonString(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);  // nothing escaped
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t plain = i;
        while (plain < raw.size() && kPlainInText[static_cast<unsigned char>(raw[plain])]) ++plain;
        out.append(raw.substr(i, plain - i));
        i = plain;
        if (i == raw.size()) break;
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c < 0x20) return std::string(raw);
        if (c >= 0x80) {
            const std::size_t n = utf8Length(raw, i);
            if (n == 0) return std::string(raw);
            out.append(raw.substr(i, n));
            i += n;
            continue;
        }
        if (++i == raw.size()) return std::string(raw);  // a backslash at the end
        const char e = raw[i++];
        switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                const int unit = hex4(raw, i);
                if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return std::string(raw);
                i += 4;
                std::uint32_t cp = static_cast<std::uint32_t>(unit);
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // A high surrogate holds only with a low one escaped right after it.
                    const int low = i + 1 < raw.size() && raw[i] == '\\' && raw[i + 1] == 'u'
                                        ? hex4(raw, i + 2)
                                        : -1;
                    if (low < 0xDC00 || low > 0xDFFF) return std::string(raw);
                    i += 6;
                    cp = 0x10000 + ((cp - 0xD800) << 10) +
                         (static_cast<std::uint32_t>(low) - 0xDC00);
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                return std::string(raw);
        }
    }
    return out;
}

// The first place of c in s at or after from; s.size() when there is none. memchr: the scans
// below look at every character of every answer logged.
std::size_t find(std::string_view s, char c, std::size_t from) {
    if (from >= s.size()) return s.size();
    const void* at = std::memchr(s.data() + from, c, s.size() - from);
    return at ? std::size_t(static_cast<const char*>(at) - s.data()) : s.size();
}

// The next place of one character, looked for again only once the scan has passed it: a text
// with many of one and none of another costs one pass for each, not one per step.
class NextOf {
public:
    explicit NextOf(char c) : c_(c) {}
    std::size_t from(std::string_view s, std::size_t i) {
        if (i < origin_ || i > at_) {
            origin_ = i;
            at_ = find(s, c_, i);
        }
        return at_;
    }

private:
    char c_;
    std::size_t origin_ = std::string_view::npos;
    std::size_t at_ = 0;
};

// The characters that end a "k=v" key going back from the "=".
constexpr std::array<bool, 256> kKeyBoundary = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : std::string_view(",{&;?(=: \t\r\n\"")) t[c] = true;
    return t;
}();

class Masker {
public:
    Masker(std::string_view text, Extra extra, int nesting)
        : s_(text), extra_(extra), nesting_(nesting) {}

    std::string run() {
        out_.reserve(s_.size());
        while (i_ < s_.size()) {
            // What stays as it stands (most of the text) is copied in one piece when
            // something else is written: up to the next quote or "=" nothing changes.
            const std::size_t quote = quote_.from(s_, i_);
            const std::size_t equals = equals_.from(s_, i_);
            if (equals < quote) {
                i_ = equals + 1;
                if (secretBefore(equals)) {
                    flush(i_);
                    maskPairValue();
                    pending_ = i_;
                }
            } else {
                i_ = quote;
                if (i_ < s_.size()) quotedToken();
            }
        }
        flush(s_.size());
        return std::move(out_);
    }

private:
    // s_[from, to) appended as it stands (from <= to <= s_.size()).
    void copy(std::size_t from, std::size_t to) { out_.append(s_.data() + from, to - from); }
    // The text that stays as it stands up to `to`, copied.
    void flush(std::size_t to) {
        copy(pending_, to);
        pending_ = to;
    }

    // End of the string token starting at i (index after its closing quote, or the text's end
    // when it is cut off), and whether it closed.
    std::pair<std::size_t, bool> stringEnd(std::size_t i) {
        for (std::size_t k = i + 1;; k += 2) {
            const std::size_t quote = quote_.from(s_, k);
            // The first backslash before that quote escapes the character after it.
            const std::size_t slash = backslash_.from(s_, k);
            if (slash >= quote)
                return quote == s_.size() ? std::pair{s_.size(), false}
                                          : std::pair{quote + 1, true};
            k = slash;
        }
    }

    // End of the object or array starting at i (index after its closing bracket, or the
    // text's end when it is cut off); strings inside are skipped whole. A counter, no
    // recursion: any depth costs one pass.
    std::size_t compoundEnd(std::size_t i) {
        std::size_t depth = 0;
        for (std::size_t k = i; k < s_.size(); ++k) {
            const char c = s_[k];
            if (c == '"') {
                k = stringEnd(k).first - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return k + 1;
            }
        }
        return s_.size();
    }

    std::size_t skipSpaces(std::size_t k) const {
        while (k < s_.size() && (s_[k] == ' ' || s_[k] == '\t' || s_[k] == '\r' || s_[k] == '\n'))
            ++k;
        return k;
    }

    // A quoted token from i_: a key (with the value after it masked when the key is secret)
    // or a value (masked inside). What it leaves as it stands is not copied here.
    void quotedToken() {
        auto [end, closed] = stringEnd(i_);
        std::string_view raw = s_.substr(i_ + 1, (closed ? end - 1 : end) - i_ - 1);
        std::size_t after = skipSpaces(end);
        if (closed && after < s_.size() && s_[after] == ':') {
            // A key and the colon, then the value masked or as it is.
            i_ = after + 1;
            // Decoded only when it holds an escape (decoding copies).
            const bool secret = raw.find('\\') == std::string_view::npos
                                    ? IsSecretKey(raw, extra_)
                                    : IsSecretKey(decodeJsonString(raw), extra_);
            if (!secret) return;
            const std::size_t v = skipSpaces(i_);
            i_ = v;
            if (v >= s_.size()) return;
            if (s_[v] == '"') {
                auto [vend, vclosed] = stringEnd(v);
                flush(v);
                out_ += '"';
                out_ += kMasked;
                if (vclosed) out_ += '"';
                i_ = vend;
            } else if (s_[v] == '{' || s_[v] == '[') {
                // A record or a list under a secret key goes whole.
                flush(v);
                out_ += '"';
                out_ += kMasked;
                out_ += '"';
                i_ = compoundEnd(v);
            } else {
                std::size_t e = s_.find_first_of(",}] \t\r\n", v);
                if (e == std::string_view::npos) e = s_.size();
                if (s_.substr(v, e - v) == "null") return;
                flush(v);
                out_ += '"';
                out_ += kMasked;
                out_ += '"';
                i_ = e;
            }
            pending_ = i_;
            return;
        }
        // A value: records inside it are masked too. Masking finds something only at a quote
        // (a key) or a "=": a value that holds neither stays as it is (most values: the scan
        // stays a plain copy). Unescaped it holds no quote, since one would end it.
        const std::size_t start = i_;
        i_ = end;
        const auto none = std::string_view::npos;
        if (raw.find('=') == none && raw.find('\\') == none) return;
        std::string decoded = decodeJsonString(raw);
        if (nesting_ >= kMaxStringNesting ||
            (decoded.find('"') == none && decoded.find('=') == none))
            return;
        std::string masked = Masker(decoded, extra_, nesting_ + 1).run();
        if (masked == decoded) return;
        flush(start);
        json_text::appendString(out_, masked);
        if (!closed) out_.pop_back();
        pending_ = end;
    }

    // "k=v" and "k = v": the key is the word before the "=", the value runs to the next
    // separator; only the value is replaced. The word is looked for in the text where it lies
    // in the stretch not copied yet, else in what is written.
    bool secretBefore(std::size_t equals) {
        std::size_t keyEnd = equals;
        while (keyEnd > pending_ && s_[keyEnd - 1] == ' ') --keyEnd;
        std::size_t keyStart = keyEnd;
        while (keyStart > pending_ && keyEnd - keyStart < kMaxKeyLength &&
               !kKeyBoundary[static_cast<unsigned char>(s_[keyStart - 1])])
            --keyStart;
        // Stopped inside the stretch (at a boundary or at the longest key), or nothing is
        // written before it: the key is whole.
        if (keyStart > pending_ || keyEnd - keyStart == kMaxKeyLength || out_.empty()) {
            std::string_view key(s_.data() + keyStart, keyEnd - keyStart);
            return !key.empty() && IsSecretKey(key, extra_);
        }
        flush(equals);
        return secretBeforeWritten();
    }
    // The same over what is written so far (all of it before the "=").
    bool secretBeforeWritten() const {
        std::size_t keyEnd = out_.size();
        while (keyEnd > 0 && out_[keyEnd - 1] == ' ') --keyEnd;
        std::size_t keyStart = keyEnd;
        while (keyStart > 0 && keyEnd - keyStart < kMaxKeyLength &&
               !kKeyBoundary[static_cast<unsigned char>(out_[keyStart - 1])])
            --keyStart;
        std::string_view key(out_.data() + keyStart, keyEnd - keyStart);
        return !key.empty() && IsSecretKey(key, extra_);
    }
    // The value after a secret key's "=" (i_ just past it) becomes kMasked.
    void maskPairValue() {
        std::size_t v = i_;
        while (v < s_.size() && s_[v] == ' ') ++v;
        copy(i_, v);
        std::size_t e = s_.find_first_of(",}&;\r\n\"", v);
        if (e == std::string_view::npos) e = s_.size();
        std::size_t valueEnd = e;
        while (valueEnd > v && s_[valueEnd - 1] == ' ') --valueEnd;
        if (valueEnd > v) out_ += kMasked;
        copy(valueEnd, e);
        i_ = e;
    }

    std::string_view s_;
    Extra extra_;
    int nesting_;
    std::size_t i_ = 0;
    std::size_t pending_ = 0;  // s_[pending_, i_) stays as it stands and is not copied yet
    std::string out_;
    NextOf quote_{'"'}, equals_{'='}, backslash_{'\\'};
};

}  // namespace

bool IsSecretKey(std::string_view key, Extra extra) {
    if (std::any_of(extra.begin(), extra.end(),
                    [&](std::string_view e) { return sameText(e, key); }))
        return true;
    // No secret word is shorter than this (most "k=v" keys of a long answer are).
    constexpr std::size_t kShortestWord = 3;
    if (key.size() < kShortestWord) return false;
    // The key's words, one at a time ("accessToken" -> "access", "token"; "SESSION_KEY" ->
    // "session", "key").
    const std::size_t n = key.size();
    for (std::size_t i = 0; i < n;) {
        if (kindOf(key[i]) == kOther) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        CharKind before = kindOf(key[i++]);
        for (; i < n; ++i) {
            const CharKind kind = kindOf(key[i]);
            if (kind == kOther || (kind == kUpper && before == kLower)) break;
            before = kind;
        }
        if (secretWord(key, start, i)) return true;
    }
    return false;
}

std::string MaskSecrets(std::string_view text, Extra extra) {
    return Masker(text, extra, 0).run();
}

}  // namespace gf
