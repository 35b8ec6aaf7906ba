// The transmitter of the account and data messages (protocols 2-19), with the batched upload
// of saved data: texts queued within a few frames go out as one UpLoadPlayerData request, a
// later text of a key replacing the earlier one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/net/http_net_transmitter.h"

namespace gf {

class LoginTransmitter : public BaseHttpNetTransmitter {
public:
    static constexpr int FlushFrames = 3;

    void InitProtocol() override;
    void Update() override;

    void RequestServerTime();
    void RequestLoginOut(int mode, const std::string& userId);
    void RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                 std::int64_t guestUid);
    void RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                 std::int64_t guestUid, bool keepGuestUserId,
                                 const std::string& attachment);
    void GetOtherPlayerData(std::int64_t uid, const std::vector<std::string>& keys);
    void RequestDataUploaded();
    void GetUserAttachment();
    void UploadUserExtNet(const std::string& userExt);
    void SendGameData(const std::map<std::string, std::string>& datas);
    void RequestPlayerData(const std::vector<std::string>& keys);
    // The keys of every server-synced data manager, in the pool's order.
    void RequestDataVersions();
    void QueueGameData(const std::string& dataKey, const std::string& json);

    bool HasPending() const { return hasPending_; }
    const std::map<std::string, std::string>& PendingGameData() const { return pendingGameData_; }

private:
    std::map<std::string, std::string> pendingGameData_;
    bool hasPending_ = false;
    int flushCountdown_ = FlushFrames;
};

}  // namespace gf
