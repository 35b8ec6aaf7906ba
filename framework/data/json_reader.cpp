// The lenient reader of the saved-data format: keys may be unquoted, "true" and "null" are
// recognised by their first letter, empty array slots are skipped. It stops with an error
// (never a crash) at text that breaks off inside a value, so a cut-off file is not taken for
// a shorter valid one, and at nesting deeper than eng::kMaxJsonDepth. Every step consumes at
// least one character, so no input makes it loop.
//
// Keeping complete parts (for a file cut off by a crash or a full disk): where the text ends
// inside a value, an array keeps the elements that closed before and the document's object
// keeps the members that closed before; an object that did not close is left out whole, so no
// half-read record passes for a whole one.
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/json_read.h"
#include "framework/data/json.h"

namespace gf {
namespace {

constexpr int kEnd = -1;

// The characters a run of text stops at, per kind of run: a table lookup per character instead
// of a comparison per stop (every character of every input passes through these loops).
enum Stop : std::uint8_t { kQuotedStop = 1, kRunStop = 2, kKeyStop = 4 };
constexpr std::array<std::uint8_t, 256> kStops = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned char c : {'"', '\\', '\n', '\r'}) t[c] |= kQuotedStop;
    for (unsigned char c : {'"', ',', '}', ']', '\n', '\r'}) t[c] |= kRunStop;
    for (unsigned char c : {':', '}', '"', '{', '\n', '\r'}) t[c] |= kKeyStop;
    return t;
}();

// Why the reading stopped: kept as its parts and worded only when someone reads it.
struct Failure {
    enum Kind { kNone, kAtEnd, kNotNumber, kTooDeep, kOther } kind = kNone;
    const char* what = "";
    std::size_t at = 0;
    std::string number;  // kNotNumber: the text that is no number

    std::string text() const {
        std::string out;
        if (kind == kNotNumber)
            out = "\"" + number + "\" is not a number";
        else if (kind == kTooDeep)
            out = "nested deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels";
        else
            out = what;
        return out + " at character " + std::to_string(at);
    }
};

// Reads without exceptions: a failure is noted once and every level returns at once; the
// members and elements of the open containers wait on two stacks, so each container is built
// once at its final size and nothing is copied as it grows.
class Reader {
public:
    Reader(std::string_view text, bool keepComplete) : s_(text), keepComplete_(keepComplete) {}

    std::optional<JsonTree> document() {
        int c = significant();
        if (c == '{') return object();
        if (c == '[') return array();
        return std::nullopt;
    }

    bool failed() const { return failure_.kind != Failure::kNone; }
    const Failure& failure() const { return failure_; }
    // Where the text was cut where complete parts were kept; kNone when it was whole.
    const Failure& cut() const { return cut_; }

private:
    int plain() {
        while (pos_ < s_.size() && (s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
        return pos_ < s_.size() ? static_cast<unsigned char>(s_[pos_++]) : kEnd;
    }
    int significant() {
        while (pos_ < s_.size() && (s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == ' '))
            ++pos_;
        return pos_ < s_.size() ? static_cast<unsigned char>(s_[pos_++]) : kEnd;
    }
    void unread() { --pos_; }
    // The characters from pos_ up to the next one of the stop kind, appended; pos_ at the stop.
    void appendUntil(std::string& out, Stop stop) {
        std::size_t from = pos_;
        while (pos_ < s_.size() && !(kStops[static_cast<unsigned char>(s_[pos_])] & stop)) ++pos_;
        out.append(s_.data() + from, pos_ - from);
    }

    void fail(const char* what, bool atEnd = false) {
        failure_.kind = atEnd ? Failure::kAtEnd : Failure::kOther;
        failure_.what = what;
        failure_.at = pos_;
    }
    // The text ended inside a value: refused, unless complete parts are kept and this container
    // keeps what closed before (then the failure becomes the cut).
    void keepOnEnd() {
        if (!keepComplete_ || failure_.kind != Failure::kAtEnd) return;
        cut_ = std::move(failure_);
        failure_ = Failure{};
    }

    // Counts the open arrays and objects; too deep a document is refused before it recurses.
    struct Level {
        explicit Level(Reader& r) : r_(r) {
            if (++r_.depth_ > eng::kMaxJsonDepth) {
                r_.failure_.kind = Failure::kTooDeep;
                r_.failure_.at = r_.pos_;
            }
        }
        ~Level() { --r_.depth_; }
        Reader& r_;
    };

    // Only the document's own object keeps its closed members; a record inside it that did
    // not close is not kept in part. Where nothing is kept a failure passes up every level.
    JsonTree object() {
        Level level(*this);
        if (failed()) return {};
        const std::size_t first = members_.size();
        members(first);
        if (failed() && depth_ == 1) keepOnEnd();
        JsonTree node = JsonTree::object();
        if (!failed()) {
            auto& map =
                static_cast<JsonTree::object_t::Container&>(node.get_ref<JsonTree::object_t&>());
            map.reserve(members_.size() - first);
            for (std::size_t i = first; i < members_.size(); ++i)
                map.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        }
        members_.resize(first);
        return node;
    }
    void members(std::size_t first) {
        int c = significant();
        while (c != '}') {
            if (c == kEnd) return fail("the text ends inside an object", true);
            if (c != ',') {
                std::string key = readKey(c);
                if (failed() || key.empty()) return;
                JsonTree v = value();
                if (failed()) return;
                put(first, std::move(key), std::move(v));
            }
            c = significant();
        }
    }
    // A key read again replaces the earlier value where that stood.
    void put(std::size_t first, std::string key, JsonTree v) {
        for (std::size_t i = first; i < members_.size(); ++i)
            if (members_[i].first == key) {
                members_[i].second = std::move(v);
                return;
            }
        members_.emplace_back(std::move(key), std::move(v));
    }

    // A quoted key is read as a text (escapes decoded); an unquoted one up to ':' without
    // quotes and braces, trimmed.
    std::string readKey(int c) {
        std::string key;
        if (c == '"') {
            quoted(key);
            if (failed()) return key;
            for (c = plain(); c != ':' && c != '}' && c != kEnd; c = plain()) {
            }
            return key;
        }
        while (c != ':' && c != '}' && c != kEnd) {
            if (c != '"' && c != '{') key += char(c);
            appendUntil(key, kKeyStop);
            c = plain();
        }
        std::size_t from = 0, to = key.size();
        while (from < to && key[from] == ' ') ++from;
        while (to > from && key[to - 1] == ' ') --to;
        if (to - from != key.size()) key = key.substr(from, to - from);
        return key;
    }

    JsonTree value() {
        int c = significant();
        if (c == '{') return object();
        if (c == '[') return array();
        return scalar(c);
    }

    JsonTree array() {
        Level level(*this);
        if (failed()) return {};
        const std::size_t first = elements_.size();
        elements();
        keepOnEnd();
        JsonTree node = JsonTree::array();
        if (!failed()) {
            auto& list = node.get_ref<JsonTree::array_t&>();
            list.reserve(elements_.size() - first);
            for (std::size_t i = first; i < elements_.size(); ++i)
                list.push_back(std::move(elements_[i]));
        }
        elements_.resize(first);
        return node;
    }
    void elements() {
        for (;;) {
            int c = significant();
            if (c == ']') return;
            if (c == kEnd) return fail("the text ends inside an array", true);
            if (c == ',') continue;
            if (c == '}') return fail("a } where an array element was expected");
            JsonTree v = c == '{' ? object() : c == '[' ? array() : scalar(c);
            if (failed()) return;
            if (c == '{' || c == '[' || !v.is_null()) elements_.push_back(std::move(v));
        }
    }

    // Characters up to the closing quote, appended to text; \" \\ \/ \b \f \n \r \t and \uXXXX
    // are decoded, a backslash before anything else stays as it is.
    void quoted(std::string& text) {
        for (;;) {
            appendUntil(text, kQuotedStop);
            int c = plain();
            if (c == kEnd) return fail("the text ends inside a quoted text", true);
            if (c == '"') return;
            if (c != '\\' || pos_ >= s_.size()) {
                text += char(c);
                continue;
            }
            char e = s_[pos_];
            const char* simple = "\"\\/bfnrt";
            const char* decoded = "\"\\/\b\f\n\r\t";
            if (auto at = std::string_view(simple).find(e); at != std::string_view::npos) {
                text += decoded[at];
                ++pos_;
            } else if (e != 'u' || pos_ + 4 >= s_.size() || !unicode(text)) {
                text += '\\';
            }
        }
    }

    bool unicode(std::string& text) {
        unsigned code = 0;
        auto [ptr, ec] = std::from_chars(s_.data() + pos_ + 1, s_.data() + pos_ + 5, code, 16);
        if (ec != std::errc() || ptr != s_.data() + pos_ + 5) return false;
        pos_ += 5;
        if (code < 0x80) {
            text += char(code);
        } else if (code < 0x800) {
            text += char(0xC0 | (code >> 6));
            text += char(0x80 | (code & 0x3F));
        } else {
            text += char(0xE0 | (code >> 12));
            text += char(0x80 | ((code >> 6) & 0x3F));
            text += char(0x80 | (code & 0x3F));
        }
        return true;
    }

    // The characters of a bare value up to its end, appended to text.
    void run(std::string& text) {
        for (;;) {
            appendUntil(text, kRunStop);
            int c = plain();
            // A run the text's end cuts may be a longer number cut short.
            if (c == kEnd) {
                if (keepComplete_) fail("the text ends inside a value", true);
                return;
            }
            if (c == '"' || c == ',') return;
            if (c == '}' || c == ']') {
                unread();
                return;
            }
            text += char(c);  // after a line break
        }
    }

    static bool sameLower(std::string_view text, std::string_view lower) {
        if (text.size() != lower.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
        return true;
    }

    JsonTree scalar(int c) {
        if (c == kEnd) {
            fail("the text ends where a value was expected", true);
            return {};
        }
        if (c == '"') {
            std::string text;
            quoted(text);
            return text;
        }
        if (c == '}' || c == ']') {
            unread();
            return nullptr;
        }
        // The bare value's text, in a buffer kept from one value to the next.
        std::string& text = scratch_;
        text.assign(1, char(c));
        run(text);
        if (failed()) return {};
        if (c == 't' || c == 'T' || c == 'f' || c == 'F') return sameLower(text, "true");
        // The writer's "NaN" reads back as itself; anything else starting with n is null.
        if (c == 'n' || c == 'N')
            return c == 'N' && text == "NaN" ? JsonTree(std::numeric_limits<double>::quiet_NaN())
                                             : JsonTree(nullptr);
        std::size_t from = 0, to = text.size();
        while (from < to && text[from] == ' ') ++from;
        while (to > from && text[to - 1] == ' ') --to;
        if (to - from != text.size()) text = text.substr(from, to - from);
        double number = 0;
        if (!json_detail::parseNumber(text, number)) {
            fail("");
            failure_.kind = Failure::kNotNumber;
            failure_.number = text;
            return {};
        }
        return number;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool keepComplete_ = false;
    Failure failure_;
    Failure cut_;
    std::vector<std::pair<std::string, JsonTree>> members_;
    std::vector<JsonTree> elements_;
    std::string scratch_;
};

// Every "b " of s (b the break, then a space) taken out, left to right.
void dropIndents(std::string& s, std::string_view pair) {
    std::size_t at = s.find(pair);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(s.size());
    std::size_t from = 0;
    for (; at != std::string::npos; at = s.find(pair, from)) {
        out.append(s, from, at - from);
        from = at + pair.size();
    }
    out.append(s, from);
    s = std::move(out);
}

// Line breaks are not part of the format: a break followed by one space is an indentation.
// Copied in runs, not a byte at a time: a file of many short lines costs a few passes.
std::string withoutLineBreaks(std::string_view text) {
    std::string out(text);
    dropIndents(out, "\r ");
    dropIndents(out, "\n ");
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}
bool hasLineBreaks(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::optional<JsonTree> read(std::string_view text, std::string* error, bool keepComplete = false,
                             std::string* cut = nullptr) {
    Reader reader(text, keepComplete);
    auto tree = reader.document();
    if (reader.failed()) {
        if (error) *error = reader.failure().text();
        return std::nullopt;
    }
    if (!tree && error) *error = "the text starts with neither { nor [";
    if (cut) *cut = reader.cut().kind == Failure::kNone ? std::string() : reader.cut().text();
    return tree;
}

}  // namespace

std::optional<JsonTree> Json::ToObject(std::string_view text, std::string* error) {
    if (!hasLineBreaks(text)) return read(text, error);  // the usual file
    return read(withoutLineBreaks(text), error);
}

std::optional<JsonTree> Json::ToObjectKeepingComplete(std::string_view text, std::string* cut,
                                                      std::string* error) {
    if (!hasLineBreaks(text)) return read(text, error, true, cut);
    return read(withoutLineBreaks(text), error, true, cut);
}

std::optional<JsonData> JsonHelper::GetJsonData(std::string_view text, std::string* error) {
    auto tree = read(text, error);
    if (!tree) return std::nullopt;
    return JsonData(std::move(*tree));
}

}  // namespace gf
