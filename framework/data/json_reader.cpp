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
#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/json_read.h"
#include "framework/data/json.h"

namespace gf {
namespace {

constexpr int kEnd = -1;

struct ReadError {
    std::string what;
    bool atEnd = false;  // the text ended inside a value
};
// Nesting past the limit: never kept in part, so it passes every level straight to the top.
struct TooDeep {
    std::string what;
};

class Reader {
public:
    Reader(std::string text, bool keepComplete)
        : s_(std::move(text)), keepComplete_(keepComplete) {}

    std::optional<JsonTree> document() {
        int c = significant();
        if (c == '{') return object();
        if (c == '[') return array();
        return std::nullopt;
    }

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

    std::string at(const std::string& what) const {
        return what + " at character " + std::to_string(pos_);
    }
    [[noreturn]] void fail(const std::string& what, bool atEnd = false) {
        throw ReadError{at(what), atEnd};
    }
    // The text ended inside a value: refused, unless complete parts are kept and this container
    // keeps what closed before (then true).
    bool endKept(const ReadError& e, bool keeps) {
        if (!keepComplete_ || !e.atEnd || !keeps) return false;
        cut_ = e.what;
        return true;
    }

    // Counts the open arrays and objects; too deep a document is refused before it recurses.
    struct Level {
        explicit Level(Reader& r) : r_(r) {
            if (++r_.depth_ > eng::kMaxJsonDepth)
                throw TooDeep{
                    r_.at("nested deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels")};
        }
        ~Level() { --r_.depth_; }
        Reader& r_;
    };

    // Only the document's own object keeps its closed members; a record inside it that did
    // not close is not kept in part. Where nothing is kept an error passes up without a stop
    // at each level.
    JsonTree object() {
        Level level(*this);
        JsonTree node = JsonTree::object();
        if (!keepComplete_ || depth_ != 1) {
            members(node);
            return node;
        }
        try {
            members(node);
        } catch (const ReadError& e) {
            if (!endKept(e, true)) throw;
        }
        return node;
    }
    void members(JsonTree& node) {
        int c = significant();
        while (c != '}') {
            if (c == kEnd) fail("the text ends inside an object", true);
            if (c != ',') {
                std::string key = readKey(c);
                if (key.empty()) return;
                JsonTree v = value();
                node[key] = std::move(v);
            }
            c = significant();
        }
    }

    // A quoted key is read as a text (escapes decoded); an unquoted one up to ':' without
    // quotes and braces, trimmed.
    std::string readKey(int c) {
        std::string key;
        if (c == '"') {
            key = quoted();
            for (c = plain(); c != ':' && c != '}' && c != kEnd; c = plain()) {
            }
            return key;
        }
        for (; c != ':' && c != '}' && c != kEnd; c = plain())
            if (c != '"' && c != '{') key += char(c);
        auto first = key.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return key.substr(first, key.find_last_not_of(' ') - first + 1);
    }

    JsonTree value() {
        int c = significant();
        if (c == '{') return object();
        if (c == '[') return array();
        return scalar(c);
    }

    JsonTree array() {
        Level level(*this);
        JsonTree node = JsonTree::array();
        if (!keepComplete_) {
            elements(node);
            return node;
        }
        try {
            elements(node);
        } catch (const ReadError& e) {
            if (!endKept(e, true)) throw;
        }
        return node;
    }
    void elements(JsonTree& node) {
        for (;;) {
            int c = significant();
            if (c == ']') return;
            if (c == kEnd) fail("the text ends inside an array", true);
            if (c == ',') continue;
            if (c == '}') fail("a } where an array element was expected");
            if (c == '{')
                node.push_back(object());
            else if (c == '[')
                node.push_back(array());
            else if (auto v = scalar(c); !v.is_null())
                node.push_back(std::move(v));
        }
    }

    // Characters up to the closing quote; \" \\ \/ \b \f \n \r \t and \uXXXX are decoded, a
    // backslash before anything else stays as it is.
    std::string quoted() {
        std::string text;
        for (int c = plain();; c = plain()) {
            if (c == kEnd) fail("the text ends inside a quoted text", true);
            if (c == '"') return text;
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

    std::string run() {
        std::string text;
        for (int c = plain();; c = plain()) {
            // A run the text's end cuts may be a longer number cut short.
            if (c == kEnd) {
                if (keepComplete_) fail("the text ends inside a value", true);
                break;
            }
            if (c == '"' || c == ',') break;
            if (c == '}' || c == ']') {
                unread();
                break;
            }
            text += char(c);
        }
        return text;
    }

    static std::string lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    }

    JsonTree scalar(int c) {
        if (c == kEnd) fail("the text ends where a value was expected", true);
        if (c == '"') return quoted();
        if (c == 't' || c == 'T' || c == 'f' || c == 'F') return lower(char(c) + run()) == "true";
        if (c == 'n' || c == 'N') {
            // The writer's "NaN" reads back as itself; anything else starting so is null.
            std::string rest = run();
            if (c == 'N' && rest == "aN") return std::numeric_limits<double>::quiet_NaN();
            return nullptr;
        }
        if (c == '}' || c == ']') {
            unread();
            return nullptr;
        }
        std::string text = char(c) + run();
        if (lower(text) == "null") return nullptr;
        auto first = text.find_first_not_of(' ');
        std::string trimmed = first == std::string::npos
                                  ? ""
                                  : text.substr(first, text.find_last_not_of(' ') - first + 1);
        double number = 0;
        if (!json_detail::parseNumber(trimmed, number)) fail("\"" + trimmed + "\" is not a number");
        return number;
    }

public:
    // Why the text was cut where complete parts were kept; empty when it was whole.
    std::string cut_;

private:
    std::string s_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool keepComplete_ = false;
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
    if (text.find_first_of("\r\n") == std::string_view::npos) return out;  // the usual file
    dropIndents(out, "\r ");
    dropIndents(out, "\n ");
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

std::optional<JsonTree> read(std::string text, std::string* error, bool keepComplete = false,
                             std::string* cut = nullptr) {
    try {
        Reader reader(std::move(text), keepComplete);
        auto tree = reader.document();
        if (!tree && error) *error = "the text starts with neither { nor [";
        if (cut) *cut = reader.cut_;
        return tree;
    } catch (const ReadError& e) {
        if (error) *error = e.what;
        return std::nullopt;
    } catch (const TooDeep& e) {
        if (error) *error = e.what;
        return std::nullopt;
    }
}

}  // namespace

std::optional<JsonTree> Json::ToObject(std::string_view text, std::string* error) {
    return read(withoutLineBreaks(text), error);
}

std::optional<JsonTree> Json::ToObjectKeepingComplete(std::string_view text, std::string* cut,
                                                      std::string* error) {
    return read(withoutLineBreaks(text), error, true, cut);
}

std::optional<JsonData> JsonHelper::GetJsonData(std::string_view text, std::string* error) {
    auto tree = read(std::string(text), error);
    if (!tree) return std::nullopt;
    return JsonData(std::move(*tree));
}

}  // namespace gf
