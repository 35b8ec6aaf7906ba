// The game server protocol's numbers, token codes and the base of its records.
#pragma once

#include <string>
#include <string_view>

namespace gf {

enum class HttpProtocolType {
    Heart = 1,
    ServerTime = 2,
    Login = 3,
    UpLoadPlayerData = 4,
    GetAllPlayerData = 5,
    GetPlayerData = 6,
    DeletePlayerData = 7,
    GetOtherPlayerData = 8,
    UploadCommonData = 9,
    GetCommonData = 10,
    DeleteCommonData = 11,
    Version = 12,
    UserIsExists = 13,
    CutoverLogin = 14,
    LoginOut = 15,
    UploadUserExt = 16,
    LoginForcedBind = 17,
    DataUploaded = 18,
    GetUserAttachment = 19,
};

// The member's name ("ServerTime"); the number itself for one outside the enumeration.
std::string ProtocolName(int protocolId);
// The path appended to the base URL; empty for 1 and numbers outside 2-19.
std::string_view ProtocolPath(int protocolId);

namespace HttpErrorCode {
inline constexpr int TOKEN_NO = 1004;
inline constexpr int TOKEN_INVALID = 1006;
inline constexpr int TOKEN_Replaced = 1019;
}  // namespace HttpErrorCode

// Every request record: written as one JSON object.
class IRequesData {
public:
    virtual ~IRequesData() = default;
    virtual std::string ToJson() const = 0;
    // The record's type name, for log lines.
    virtual std::string_view RecordName() const = 0;
};

// The answer envelope.
struct IResponseData {
    std::string msg;
    int code = 0;
};

class IProtocolVerify {
public:
    virtual ~IProtocolVerify() = default;
    virtual bool VerifyProtocolByRequestData(int protocolId, const IRequesData* data) = 0;
};

}  // namespace gf
