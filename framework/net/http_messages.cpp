/*
 * Turns the text of an answer into checked C++ values. ParseAnswer refuses a bad body as a whole,
 * by size, nesting, syntax and envelope, and only then are members read. Each record's Read names
 * its members, and AnswerReader finds them, checks their JSON type and fills the fields. A scalar
 * or list member that fails its check is logged and leaves its field as it was, so the defaults in
 * the records show through.
 */
#include "framework/net/http_messages.h"

#include <limits>

#include "engine/core/json_read.h"
#include "framework/data/clog.h"

namespace gf {

namespace {

// Deepest nesting of arrays and objects, outside strings; stops counting past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string don't count, and an escaped quote doesn't end it. For
        // {"a":"[["} the result is 1.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stops at the first opening past the limit, so the result is then 65 and not the true
            // depth.
            if (deepest > MaxAnswerDepth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool IsInt32(const JsonTree& node) {
    if (!node.is_number_integer()) return false;
    // Unsigned values are compared as unsigned, because a huge one could turn negative if read as
    // signed. 3000000000 is refused here, and 1.0 was refused above as a floating-point number.
    if (node.is_number_unsigned())
        return node.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    auto v = node.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool IsInt64(const JsonTree& node) {
    if (!node.is_number_integer()) return false;
    // A signed node fits by its type; only an unsigned one can exceed the range, from
    // 9223372036854775808 upwards.
    return !node.is_number_unsigned() ||
           node.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
}

}  // namespace

std::optional<JsonTree> ParseAnswer(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<JsonTree> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // A body of exactly 4194304 bytes is still accepted.
    if (text.size() > MaxAnswerBytes) return fail("answer larger than 4 MB");
    // Depth is tested before parsing, so no tree is built for a refused text. The character scan
    // runs only when the first check doesn't already pass.
    if (!eng::openingsAtMost(text, MaxAnswerDepth) && NestingDepth(text) > MaxAnswerDepth)
        return fail("answer nested too deeply");
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    JsonTree tree = JsonTree::parse(text, nullptr, false);
    if (tree.is_discarded()) return fail("answer is not JSON");
    if (!tree.is_object()) return fail("answer is not a JSON object");
    auto code = tree.find("code");
    // ReadEnvelope and ReadAnswerTree take the code as an int without checking again, so this test
    // must stay ahead of them.
    if (code == tree.end() || !IsInt32(*code)) return fail("answer has no integer code");
    auto msg = tree.find("msg");
    if (msg != tree.end() && !msg->is_string() && !msg->is_null())
        return fail("answer msg is not a text");
    return tree;
}

std::optional<IResponseData> ReadEnvelope(std::string_view text, std::string* error) {
    auto tree = ParseAnswer(text, error);
    if (!tree) return std::nullopt;
    IResponseData r;
    r.code = (*tree)["code"].get<int>();
    if (auto m = tree->find("msg"); m != tree->end() && m->is_string())
        r.msg = m->get<std::string>();
    return r;
}

void AnswerReader::LogWrongType(int protocolId, std::string_view member) {
    CLog::Warning("NetHtpp:协议[" + ProtocolName(protocolId) + "]的字段[" + std::string(member) +
                  "]类型错误，按缺失处理");
}

// A JSON null counts as absent and so causes no warning. The pointer leads into the parsed tree
// and is valid only as long as that tree.
const JsonTree* AnswerReader::Find(const char* member) const {
    auto it = data_.find(member);
    if (it == data_.end() || it->is_null()) return nullptr;
    return &*it;
}

namespace {

// One JSON value as the C++ type, or false when it is of another type.
bool Take(const JsonTree& n, std::int64_t& out) {
    // Each overload writes its output only after the check, so a refused value leaves the field
    // untouched.
    if (!IsInt64(n)) return false;
    out = n.get<std::int64_t>();
    return true;
}
bool Take(const JsonTree& n, int& out) {
    if (!IsInt32(n)) return false;
    out = n.get<int>();
    return true;
}
bool Take(const JsonTree& n, bool& out) {
    // Numbers are not converted: 1 is refused, not read as true.
    if (!n.is_boolean()) return false;
    out = n.get<bool>();
    return true;
}
bool Take(const JsonTree& n, std::string& out) {
    if (!n.is_string()) return false;
    out = n.get<std::string>();
    return true;
}

}  // namespace

template <class T>
void AnswerReader::ReadScalar(const char* member, T& out) {
    if (const JsonTree* n = Find(member); n && !Take(*n, out)) WrongType(member);
}

// A list is taken whole or not at all.
template <class T>
void AnswerReader::ReadList(const char* member, std::vector<T>& out) {
    const JsonTree* n = Find(member);
    if (!n) return;
    if (!n->is_array()) return WrongType(member);
    // Filled aside and moved in at the end, so [1,"2",3] read as numbers gives one warning and
    // leaves the caller's list unchanged.
    std::vector<T> values(n->size());
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Take((*n)[i], values[i])) return WrongType(member);
    out = std::move(values);
}

// A map drops its wrongly typed entries one by one.
template <class T>
void AnswerReader::ReadMap(const char* member, std::map<std::string, T>& out) {
    const JsonTree* n = Find(member);
    if (!n) return;
    if (!n->is_object()) return WrongType(member);
    // Entries are added to what the map already holds, and an equal key is overwritten. With
    // {"a":1,"b":"x"} read as numbers, a is kept and b is logged as member.b. A null entry is
    // logged as well, unlike a null member.
    for (const auto& [key, value] : n->items()) {
        T v{};
        if (Take(value, v))
            out[key] = std::move(v);
        else
            WrongType(std::string(member) + "." + key);
    }
}

// These plain overloads instantiate the private templates, whose bodies are visible only in this
// file.
void AnswerReader::Read(const char* member, std::int64_t& out) {
    ReadScalar(member, out);
}
void AnswerReader::Read(const char* member, int& out) {
    ReadScalar(member, out);
}
void AnswerReader::Read(const char* member, bool& out) {
    ReadScalar(member, out);
}
void AnswerReader::Read(const char* member, std::string& out) {
    ReadScalar(member, out);
}
void AnswerReader::Read(const char* member, std::vector<int>& out) {
    ReadList(member, out);
}
void AnswerReader::Read(const char* member, std::vector<std::string>& out) {
    ReadList(member, out);
}
void AnswerReader::Read(const char* member, std::map<std::string, int>& out) {
    ReadMap(member, out);
}
void AnswerReader::Read(const char* member, std::map<std::string, std::string>& out) {
    ReadMap(member, out);
}

// Member names are matched exactly, including case. Each read stands alone, so one bad member
// doesn't stop those after it.
void ResponseLoginInfo::Data::Read(AnswerReader& r) {
    r.Read("uid", uid);
    r.Read("shortId", shortId);
    r.Read("isNewPlayer", isNewPlayer);
    r.Read("isDataUploaded", isDataUploaded);
    r.Read("isNewDevice", isNewDevice);
    r.Read("userId", userId);
    r.Read("attachment", attachment);
    r.Read("token", token);
    r.Read("userExt", userExt);
    r.Read("openId", openId);
    r.Read("lobby", lobby);
    r.Read("haroute", haroute);
    r.Read("lobbyHost", lobbyHost);
    r.Read("param", param);
}

void ResponseBindInfo::Data::Read(AnswerReader& r) {
    r.Read("uid", uid);
    r.Read("userId", userId);
    r.Read("token", token);
}

// The two maps are read independently, so a key may have data and no version; GetPlayerData
// handles that case.
void ResponsePlayerData::Data::Read(AnswerReader& r) {
    r.Read("data", data);
    r.Read("version", version);
}

void ResponseOtherPlayerData::Data::Read(AnswerReader& r) {
    r.Read("uid", uid);
    r.Read("data", data);
}

void ResponseLoginOut::Data::Read(AnswerReader& r) {
    r.Read("timeUnReg", timeUnReg);
    r.Read("uid", uid);
    r.Read("state", state);
    r.Read("userId", userId);
}

void UserAttachmentInfo::Read(AnswerReader& r) {
    r.Read("attachment", attachment);
    r.Read("userId", userId);
}

void ResponseUserIsExists::Data::Read(AnswerReader& r) {
    r.Read("uid", uid);
    r.Read("exists", exists);
}

void ResponseKeys::Data::Read(AnswerReader& r) {
    // The capital K is part of the protocol name; a member called keys would count as absent.
    r.Read("Keys", Keys);
}

}  // namespace gf
