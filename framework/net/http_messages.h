// The records of the game server protocol: requests written as JSON objects (absent texts as
// null, 64-bit ids as numbers), answers read from the envelope {code, msg, data}.
//
//   gf::RequestList req;  req.keys = {"LevelData"};
//   std::string body = req.ToJson();                       // {"keys":["LevelData"]}
//   auto answer = gf::ReadAnswer<gf::ResponseDataVersion>(12, text);
//   if (answer && answer->code == 0 && answer->data) use(answer->data->version);
//
// Answers are read strictly: the body must be a JSON object with an integer "code"; inside
// "data" a member of the wrong JSON type is logged (protocol, member) and read as missing, and
// in maps of texts or numbers a wrongly typed entry is dropped the same way.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/json.h"
#include "framework/net/http_types.h"

namespace gf {

// Base of the request records. T must be the class that derives from it, since ToJson casts itself
// down to T to reach that class's fields; naming another class there would make the cast invalid.
template <class T>
class RequestRecord : public IRequesData {
public:
    std::string ToJson() const override { return Json::ToJson(static_cast<const T&>(*this)); }
};

// The name is a string literal, so the returned view stays valid for the whole run. Send puts it
// into its warning about a refused record.
#define GF_REQUEST_NAME(T)                         \
    std::string_view RecordName() const override { \
        return #T;                                 \
    }

// The fields are optional so that a text never set can be told from an empty one.
struct RequestLogin : RequestRecord<RequestLogin> {
    GF_REQUEST_NAME(RequestLogin)
    std::optional<std::string> userId, userCategory, userExt, phone, channel, env, packVersion,
        deviceID, packId, os;
    static constexpr auto JsonFields() {
        using R = RequestLogin;
        // Pairs each JSON name with its member. Renaming a member in C++ leaves the protocol name
        // alone, and a new member needs a line here to get a name at all.
        return std::tuple{
            jsonField("userId", &R::userId),           jsonField("userCategory", &R::userCategory),
            jsonField("userExt", &R::userExt),         jsonField("phone", &R::phone),
            jsonField("channel", &R::channel),         jsonField("env", &R::env),
            jsonField("packVersion", &R::packVersion), jsonField("deviceID", &R::deviceID),
            jsonField("packId", &R::packId),           jsonField("os", &R::os)};
    }
};

// The type HttpManager::Verify demands for the Version protocol, unless the custom verifier
// accepts another.
struct RequestList : RequestRecord<RequestList> {
    GF_REQUEST_NAME(RequestList)
    std::vector<std::string> keys;
    static constexpr auto JsonFields() { return std::tuple{jsonField("keys", &RequestList::keys)}; }
};

struct RequestOtherList : RequestRecord<RequestOtherList> {
    GF_REQUEST_NAME(RequestOtherList)
    std::int64_t uid = 0;
    std::vector<std::string> keys;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("uid", &RequestOtherList::uid),
                          jsonField("keys", &RequestOtherList::keys)};
    }
};

// Verify demands this type for UpLoadPlayerData. The JSON name Datas is capitalized, unlike the
// names in the other requests.
struct RequestSendGameData : RequestRecord<RequestSendGameData> {
    GF_REQUEST_NAME(RequestSendGameData)
    std::map<std::string, std::string> Datas;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("Datas", &RequestSendGameData::Datas)};
    }
};

// Verify demands this type for CutoverLogin. The texts can be unset, while guestUid and
// keepGuestUserId have no unset state, just 0 and false.
struct CutoverLoginData : RequestRecord<CutoverLoginData> {
    GF_REQUEST_NAME(CutoverLoginData)
    std::optional<std::string> userId, guestUserId;
    std::int64_t guestUid = 0;
    bool keepGuestUserId = false;
    std::optional<std::string> attachment;
    static constexpr auto JsonFields() {
        using R = CutoverLoginData;
        return std::tuple{
            jsonField("userId", &R::userId), jsonField("guestUserId", &R::guestUserId),
            jsonField("guestUid", &R::guestUid), jsonField("keepGuestUserId", &R::keepGuestUserId),
            jsonField("attachment", &R::attachment)};
    }
};

struct LoginOutData : RequestRecord<LoginOutData> {
    GF_REQUEST_NAME(LoginOutData)
    int mode = 0;
    std::optional<std::string> userId;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("mode", &LoginOutData::mode),
                          jsonField("userId", &LoginOutData::userId)};
    }
};

struct UploadUserExtData : RequestRecord<UploadUserExtData> {
    GF_REQUEST_NAME(UploadUserExtData)
    std::optional<std::string> userExt;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("userExt", &UploadUserExtData::userExt)};
    }
};

// Declared by the protocol; nothing sends it.
struct RequestForcedBind : RequestRecord<RequestForcedBind> {
    GF_REQUEST_NAME(RequestForcedBind)
    std::optional<std::string> userId, guestUserId;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("userId", &RequestForcedBind::userId),
                          jsonField("guestUserId", &RequestForcedBind::guestUserId)};
    }
};

#undef GF_REQUEST_NAME

// Reads the members of one answer's "data" object with type checks.
class AnswerReader {
public:
    // The data is held by reference, not copied: the parsed tree has to outlive the reader, so
    // don't pass a temporary.
    AnswerReader(int protocolId, const JsonTree& data) : protocol_(protocolId), data_(data) {}
    // The type of the field picks the overload and with it the check. A field of a type not
    // covered here, such as double, fails to compile until an overload is added. Fields keep their
    // value when the member is absent or null.
    void Read(const char* member, std::int64_t& out);
    void Read(const char* member, int& out);
    void Read(const char* member, bool& out);
    void Read(const char* member, std::string& out);
    void Read(const char* member, std::vector<int>& out);
    void Read(const char* member, std::vector<std::string>& out);
    void Read(const char* member, std::map<std::string, int>& out);
    void Read(const char* member, std::map<std::string, std::string>& out);
    // Static so that ReadAnswerTree can report a mistyped "data", for which no reader exists.
    static void LogWrongType(int protocolId, std::string_view member);

    // For lists of records. The constraint admits only types with a Read taking an AnswerReader,
    // so the lists of numbers and texts stay with the overloads above.
    template <class Record>
    void Read(const char* member, std::vector<Record>& out) requires
        requires(Record r, AnswerReader& a) {
        r.Read(a);
    }
    {
        const JsonTree* node = Find(member);
        if (!node) return;
        if (!node->is_array()) return WrongType(member);
        for (const auto& item : *node) {
            // Unlike a list of plain values, a list of records survives a bad item: [{...}, 5,
            // {...}] gives two records and one warning that names the list.
            if (!item.is_object()) {
                WrongType(member);
                continue;
            }
            Record r;
            // The nested reader keeps the protocol number for the log, but its warnings name only
            // the inner member, not the list around it.
            AnswerReader inner(protocol_, item);
            r.Read(inner);
            // Records are appended, so a list that isn't empty beforehand keeps its items.
            out.push_back(std::move(r));
        }
    }

private:
    // Null for a member that is absent or null.
    const JsonTree* Find(const char* member) const;
    void WrongType(std::string_view member) const { LogWrongType(protocol_, member); }
    // These three are defined in the .cpp file and can be instantiated only there; other code goes
    // through the public overloads.
    template <class T>
    void ReadScalar(const char* member, T& out);
    template <class T>
    void ReadList(const char* member, std::vector<T>& out);
    template <class T>
    void ReadMap(const char* member, std::map<std::string, T>& out);

    int protocol_;
    const JsonTree& data_;
};

// The pattern the answers follow: ReadAnswerTree looks for a member called data, creates its value
// type with defaults and calls Read on it. An empty optional therefore means no usable object
// came, while 0 inside it can also mean a missing member.
struct ResponseServerTime : IResponseData {
    struct Data {
        std::int64_t nowTime = 0;
        void Read(AnswerReader& r) { r.Read("nowTime", nowTime); }
    };
    std::optional<Data> data;
};

struct ResponseLoginInfo : IResponseData {
    struct Data {
        std::int64_t uid = 0;
        // Texts stay empty when absent, null or mistyped. For the token, the Login handler takes
        // empty as none received.
        std::string shortId;
        bool isNewPlayer = false, isDataUploaded = false, isNewDevice = false;
        std::string userId, attachment, token, userExt, openId;
        int lobby = 0;
        std::vector<int> haroute;
        std::string lobbyHost, param;
        void Read(AnswerReader& r);
    };
    std::optional<Data> data;
};

// Serves both CutoverLogin and LoginForcedBind.
struct ResponseBindInfo : IResponseData {
    struct Data {
        std::int64_t uid = 0;
        std::string userId, token;
        void Read(AnswerReader& r);
    };
    std::optional<Data> data;
};

// Serves two protocols: the answer to an upload and the answer to a version query.
struct ResponseDataVersion : IResponseData {
    struct Data {
        std::map<std::string, int> version;
        void Read(AnswerReader& r) { r.Read("version", version); }
    };
    std::optional<Data> data;
};

struct ResponsePlayerData : IResponseData {
    struct Data {
        // This is data inside data: the body looks like
        // {"code":0,"data":{"data":{"LevelData":"..."},"version":{"LevelData":7}}}.
        std::map<std::string, std::string> data;
        std::map<std::string, int> version;
        void Read(AnswerReader& r);
    };
    std::optional<Data> data;
};

struct ResponseOtherPlayerData : IResponseData {
    struct Data {
        std::int64_t uid = 0;
        std::map<std::string, std::string> data;
        void Read(AnswerReader& r);
    };
    std::optional<Data> data;
};

struct ResponseLoginOut : IResponseData {
    struct Data {
        std::int64_t timeUnReg = 0, uid = 0;
        // The LoginOut handler passes this on to its receivers and uses -1 for an answer with an
        // error code.
        int state = 0;
        std::string userId;
        void Read(AnswerReader& r);
    };
    std::optional<Data> data;
};

// An item of a list, not an answer: it has no envelope, and its Read makes it fit the record-list
// overload of AnswerReader.
struct UserAttachmentInfo {
    std::string attachment, userId;
    void Read(AnswerReader& r);
};

struct ResponseGetAttachement : IResponseData {
    struct Data {
        std::vector<UserAttachmentInfo> list;
        void Read(AnswerReader& r) { r.Read("list", list); }
    };
    std::optional<Data> data;
};

// Answers declared by the protocol that nothing reads.
struct ResponseAllVersion : IResponseData {
    struct Data {
        std::map<std::string, int> version;
        void Read(AnswerReader& r) { r.Read("version", version); }
    };
    std::optional<Data> data;
};
struct ResponseUserIsExists : IResponseData {
    struct Data {
        std::int64_t uid = 0;
        bool exists = false;
        void Read(AnswerReader& r);
    };
    std::optional<Data> data;
};
struct ResponseKeys : IResponseData {
    struct Data {
        std::vector<std::string> Keys;
        void Read(AnswerReader& r);
    };
    std::optional<Data> data;
};
struct ResponseDeviceId : IResponseData {
    struct Data {
        std::string deviceId;
        void Read(AnswerReader& r) { r.Read("deviceId", deviceId); }
    };
    std::optional<Data> data;
};

// Built from a ResponsePlayerData for the game-data sync.
struct ServerGameData {
    std::string dataKey;
    std::string JsonData;
    // -1 stands for a key whose version the answer didn't give.
    int versionNumber = -1;
};

// The largest answer body read, and the deepest nesting.
inline constexpr std::size_t MaxAnswerBytes = 4 * 1024 * 1024;
// Depth 64 is still accepted and 65 is refused. NestingDepth stops counting by the same constant.
inline constexpr int MaxAnswerDepth = 64;

// The answer as a JSON object with an integer "code" (and a text or absent "msg"); nullopt with
// the reason otherwise.
std::optional<JsonTree> ParseAnswer(std::string_view text, std::string* error = nullptr);
// The envelope alone.
std::optional<IResponseData> ReadEnvelope(std::string_view text, std::string* error = nullptr);

// An answer ParseAnswer accepted, read as R.
template <class R>
R ReadAnswerTree(int protocolId, const JsonTree& tree) {
    R r;
    // Indexing a const tree requires the key to exist, and the conversion requires a number.
    // ParseAnswer ensures both, so a tree from elsewhere must be checked first.
    r.code = tree["code"].template get<int>();
    if (auto m = tree.find("msg"); m != tree.end() && m->is_string())
        r.msg = m->template get<std::string>();
    // Lets a record without a data member be read too; for it this whole part is left out at
    // compile time.
    if constexpr (requires { r.data; }) {
        auto it = tree.find("data");
        // Three outcomes: an object is read, an absent or null member leaves the optional empty in
        // silence, and anything else, such as [], leaves it empty with a warning.
        if (it != tree.end() && it->is_object()) {
            typename decltype(r.data)::value_type d;
            AnswerReader reader(protocolId, *it);
            d.Read(reader);
            r.data = std::move(d);
        } else if (it != tree.end() && !it->is_null()) {
            AnswerReader::LogWrongType(protocolId, "data");
        }
    }
    return r;
}

// Empty only when the body can't be accepted, and the reason is not passed on. An answer with a
// non-zero code is still returned, so callers have to test the code themselves.
template <class R>
std::optional<R> ReadAnswer(int protocolId, std::string_view text) {
    auto tree = ParseAnswer(text);
    if (!tree) return std::nullopt;
    return ReadAnswerTree<R>(protocolId, *tree);
}

}  // namespace gf
