#include "framework/net/login_transmitter.h"

#include <fmt/format.h>

#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/net/http_messages.h"

namespace gf {

namespace {
constexpr int N(HttpProtocolType p) {
    return static_cast<int>(p);
}
}  // namespace

void LoginTransmitter::InitProtocol() {
    for (int id = 2; id <= 19; ++id)
        AddHttpProtocol(id, fmt::format("{0}{1}", m_baseUrl, ProtocolPath(id)),
                        NetActions::ForProtocol(id));
}

void LoginTransmitter::Update() {
    if (!hasPending_) return;
    if (flushCountdown_ > 0) {
        --flushCountdown_;
        return;
    }
    hasPending_ = false;
    RequestSendGameData request;
    request.Datas = std::move(pendingGameData_);
    pendingGameData_ = {};
    Send(N(HttpProtocolType::UpLoadPlayerData), &request);
}

void LoginTransmitter::QueueGameData(const std::string& dataKey, const std::string& json) {
    pendingGameData_[dataKey] = json;
    if (!hasPending_) {
        hasPending_ = true;
        flushCountdown_ = FlushFrames;
    }
}

void LoginTransmitter::RequestServerTime() {
    Send(N(HttpProtocolType::ServerTime), nullptr);
}

void LoginTransmitter::RequestLoginOut(int mode, const std::string& userId) {
    LoginOutData data;
    data.mode = mode;
    data.userId = userId;
    Send(N(HttpProtocolType::LoginOut), &data);
}

void LoginTransmitter::RequestCutoverLoginData(const std::string& userId,
                                               const std::string& guestUserId,
                                               std::int64_t guestUid) {
    CutoverLoginData data;
    data.userId = userId;
    data.guestUserId = guestUserId;
    data.guestUid = guestUid;
    Send(N(HttpProtocolType::CutoverLogin), &data);
}

void LoginTransmitter::RequestCutoverLoginData(const std::string& userId,
                                               const std::string& guestUserId,
                                               std::int64_t guestUid, bool keepGuestUserId,
                                               const std::string& attachment) {
    CutoverLoginData data;
    data.userId = userId;
    data.guestUserId = guestUserId;
    data.guestUid = guestUid;
    data.keepGuestUserId = keepGuestUserId;
    data.attachment = attachment;
    Send(N(HttpProtocolType::LoginForcedBind), &data);
}

void LoginTransmitter::GetOtherPlayerData(std::int64_t uid, const std::vector<std::string>& keys) {
    RequestOtherList data;
    data.uid = uid;
    data.keys = keys;
    Send(N(HttpProtocolType::GetOtherPlayerData), &data);
}

void LoginTransmitter::RequestDataUploaded() {
    Send(N(HttpProtocolType::DataUploaded), nullptr);
}

void LoginTransmitter::GetUserAttachment() {
    Send(N(HttpProtocolType::GetUserAttachment), nullptr);
}

void LoginTransmitter::UploadUserExtNet(const std::string& userExt) {
    UploadUserExtData data;
    data.userExt = userExt;
    Send(N(HttpProtocolType::UploadUserExt), &data);
}

void LoginTransmitter::SendGameData(const std::map<std::string, std::string>& datas) {
    RequestSendGameData data;
    data.Datas = datas;
    Send(N(HttpProtocolType::UpLoadPlayerData), &data);
}

void LoginTransmitter::RequestPlayerData(const std::vector<std::string>& keys) {
    RequestList data;
    data.keys = keys;
    Send(N(HttpProtocolType::GetPlayerData), &data);
}

void LoginTransmitter::RequestDataVersions() {
    RequestList data;
    for (const auto& model : DataManagerPool::Instance().Models())
        if (model->userData) data.keys.push_back(model->DataKey());
    Send(N(HttpProtocolType::Version), &data);
}

}  // namespace gf
