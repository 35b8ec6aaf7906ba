#include "framework/data/secret_mask.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <nlohmann/json.hpp>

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

bool secretWord(const std::string& w) {
    for (std::string_view prefix : {"token", "password", "passwd", "secret", "session"})
        if (w.starts_with(prefix)) return true;
    return w == "sign" || w == "signature" || w == "pwd" || w == "cdk" || w == "redeem";
}

// raw is the content between the quotes, escapes included; kept as it is when it does not
// decode.
std::string decodeJsonString(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);  // nothing escaped
    auto text = nlohmann::json::parse("\"" + std::string(raw) + "\"", nullptr, false);
    return text.is_string() ? text.get<std::string>() : std::string(raw);
}

class Masker {
public:
    Masker(std::string_view text, Extra extra, int nesting)
        : s_(text), extra_(extra), nesting_(nesting) {}

    std::string run() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '"')
                quotedToken();
            else if (c == '=')
                pairValue();
            else
                out_ += s_[i_++];
        }
        return std::move(out_);
    }

private:
    // End of the string token starting at i (index after its closing quote, or the text's end
    // when it is cut off), and whether it closed.
    std::pair<std::size_t, bool> stringEnd(std::size_t i) const {
        for (std::size_t k = i + 1; k < s_.size(); ++k) {
            if (s_[k] == '\\')
                ++k;
            else if (s_[k] == '"')
                return {k + 1, true};
        }
        return {s_.size(), false};
    }

    // End of the object or array starting at i (index after its closing bracket, or the
    // text's end when it is cut off); strings inside are skipped whole. A counter, no
    // recursion: any depth costs one pass.
    std::size_t compoundEnd(std::size_t i) const {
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

    void quotedToken() {
        auto [end, closed] = stringEnd(i_);
        std::string_view raw = s_.substr(i_ + 1, (closed ? end - 1 : end) - i_ - 1);
        std::size_t after = skipSpaces(end);
        if (closed && after < s_.size() && s_[after] == ':') {
            // A key: copy it and the colon, then the value masked or as it is.
            out_.append(s_.substr(i_, after + 1 - i_));
            i_ = after + 1;
            if (!IsSecretKey(decodeJsonString(raw), extra_)) return;
            std::size_t v = skipSpaces(i_);
            out_.append(s_.substr(i_, v - i_));
            i_ = v;
            if (v >= s_.size()) return;
            if (s_[v] == '"') {
                auto [vend, vclosed] = stringEnd(v);
                out_ += '"';
                out_ += kMasked;
                if (vclosed) out_ += '"';
                i_ = vend;
            } else if (s_[v] == '{' || s_[v] == '[') {
                // A record or a list under a secret key goes whole.
                out_ += '"';
                out_ += kMasked;
                out_ += '"';
                i_ = compoundEnd(v);
            } else {
                std::size_t e = s_.find_first_of(",}] \t\r\n", v);
                if (e == std::string_view::npos) e = s_.size();
                if (s_.substr(v, e - v) != "null") {
                    out_ += '"';
                    out_ += kMasked;
                    out_ += '"';
                    i_ = e;
                }
            }
            return;
        }
        // A value: records inside it are masked too. Without a ':', '=' or escape it holds no
        // key, so it is copied as it stands (most values: the scan stays a plain copy).
        if (raw.find_first_of(":=\\") == std::string_view::npos) {
            out_.append(s_.substr(i_, end - i_));
            i_ = end;
            return;
        }
        std::string decoded = decodeJsonString(raw);
        std::string masked =
            nesting_ < kMaxStringNesting ? Masker(decoded, extra_, nesting_ + 1).run() : decoded;
        if (masked != decoded) {
            std::string quoted;
            json_text::appendString(quoted, masked);
            if (!closed) quoted.pop_back();
            out_ += quoted;
        } else {
            out_.append(s_.substr(i_, end - i_));
        }
        i_ = end;
    }

    // "k=v" and "k = v": the key is the word before the "=", the value runs to the next
    // separator; only the value is replaced.
    void pairValue() {
        std::size_t keyEnd = out_.size();
        while (keyEnd > 0 && out_[keyEnd - 1] == ' ') --keyEnd;
        std::size_t keyStart = keyEnd;
        while (keyStart > 0 && keyEnd - keyStart < kMaxKeyLength &&
               std::string_view(",{&;?(=: \t\r\n\"").find(out_[keyStart - 1]) ==
                   std::string_view::npos)
            --keyStart;
        // Decided before out_ grows: the key is a view into it.
        std::string_view key = std::string_view(out_).substr(keyStart, keyEnd - keyStart);
        bool secret = !key.empty() && IsSecretKey(key, extra_);
        out_ += '=';
        ++i_;
        if (!secret) return;
        std::size_t v = i_;
        while (v < s_.size() && s_[v] == ' ') ++v;
        out_.append(s_.substr(i_, v - i_));
        std::size_t e = s_.find_first_of(",}&;\r\n\"", v);
        if (e == std::string_view::npos) e = s_.size();
        std::size_t valueEnd = e;
        while (valueEnd > v && s_[valueEnd - 1] == ' ') --valueEnd;
        if (valueEnd > v) out_ += kMasked;
        out_.append(s_.substr(valueEnd, e - valueEnd));
        i_ = e;
    }

    std::string_view s_;
    Extra extra_;
    int nesting_;
    std::size_t i_ = 0;
    std::string out_;
};

}  // namespace

bool IsSecretKey(std::string_view key, Extra extra) {
    if (std::any_of(extra.begin(), extra.end(),
                    [&](std::string_view e) { return sameText(e, key); }))
        return true;
    // The key's words, one at a time ("accessToken" -> "access", "token"; "SESSION_KEY" ->
    // "session", "key"): no list is built, since a long answer asks this for every "k=v".
    std::string word;
    for (std::size_t i = 0; i <= key.size(); ++i) {
        const bool end = i == key.size();
        const unsigned char c = end ? 0 : static_cast<unsigned char>(key[i]);
        const bool alnum = !end && std::isalnum(c);
        const bool camel = alnum && std::isupper(c) && i > 0 &&
                           std::islower(static_cast<unsigned char>(key[i - 1]));
        if ((!alnum || camel) && !word.empty()) {
            if (secretWord(word)) return true;
            word.clear();
        }
        if (alnum) word += char(std::tolower(c));
    }
    return false;
}

std::string MaskSecrets(std::string_view text, Extra extra) {
    return Masker(text, extra, 0).run();
}

}  // namespace gf
