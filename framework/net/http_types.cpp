#include "framework/net/http_types.h"

#include <array>

namespace gf {

namespace {

struct Entry {
    std::string_view name, path;
};

constexpr std::array<Entry, 19> kProtocols = {{
    {"Heart", ""},
    {"ServerTime", "/sys/nowTime"},
    {"Login", "/auth/login"},
    {"UpLoadPlayerData", "/data/private/update"},
    {"GetAllPlayerData", "/data/private/getall"},
    {"GetPlayerData", "/data/private/get"},
    {"DeletePlayerData", "/data/private/delete"},
    {"GetOtherPlayerData", "/data/visit/get"},
    {"UploadCommonData", "/data/public/update"},
    {"GetCommonData", "/data/public/get"},
    {"DeleteCommonData", "/data/public/delete"},
    {"Version", "/data/private/version"},
    {"UserIsExists", "/data/private/exists"},
    {"CutoverLogin", "/data/bind"},
    {"LoginOut", "/data/unreg"},
    {"UploadUserExt", "/data/user/ext"},
    {"LoginForcedBind", "/auth/unsafe/bind"},
    {"DataUploaded", "/data/user/uploaded"},
    {"GetUserAttachment", "/data/attachment/get"},
}};

}  // namespace

std::string ProtocolName(int protocolId) {
    if (protocolId >= 1 && protocolId <= int(kProtocols.size()))
        return std::string(kProtocols[protocolId - 1].name);
    return std::to_string(protocolId);
}

std::string_view ProtocolPath(int protocolId) {
    if (protocolId >= 1 && protocolId <= int(kProtocols.size()))
        return kProtocols[protocolId - 1].path;
    return {};
}

}  // namespace gf
