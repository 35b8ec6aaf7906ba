// HttpManager: the client of the game server's protocol. The login procedure gives it the
// server's base URL once (Init); requests go out through WebRequestManager, answers reach the
// handlers of their protocol number.
//
//   auto& http = gf::HttpManager::Instance();        // object "HttpManager"
//   http.Init("https://game.example", nullptr);
//   gf::RequestLogin login;  login.userId = id;
//   http.Send(3, &login);                            // answers: NetActions::Login,
//   "GF_ReceiveLogin" http.QueueGameData("LevelData", json);           // batched into one upload a
//   few frames on
//
// The forwarders to the login transmitter warn and do nothing before Init. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/net/http_types.h"
#include "framework/net/login_transmitter.h"

namespace gf {

class HttpManager : public eng::Component {
    ENG_COMPONENT(HttpManager)
public:
    static HttpManager& Instance();
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void Init(const std::string& baseUrl, IProtocolVerify* verify);
    bool IsInitialized() const { return isInitialized_; }
    void Send(int protocolId, const IRequesData* data);

    void RequestServerTime();
    void RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                 std::int64_t guestUid);
    void UploadUserExtNet(const std::string& userExt);
    void QueueGameData(const std::string& dataKey, const std::string& json);
    void SendGameData(const std::map<std::string, std::string>& datas);
    void RequestPlayerData(const std::vector<std::string>& keys);
    void RequestDataVersions();

    // Null when unknown.
    BaseHttpNetTransmitter* GetTransmotter(int id) const;
    template <class T>
    std::shared_ptr<T> CreateTransmotter(const std::string& baseUrl) {
        auto t = std::make_shared<T>();
        t->m_baseUrl = baseUrl;
        transmitters_[t->Id()] = t;
        return t;
    }
    // Null before Init.
    LoginTransmitter* GetLoginTransmitter() const { return loginTransmitter_.get(); }

    void Dispose();

protected:
    void update() override;
    void onDestroy() override;

private:
    // The login transmitter, or null with the warning that Init has not run.
    LoginTransmitter* Login();
    bool Verify(int protocolId, const IRequesData* data) const;
    void OnAnswer(int kind, const std::any& args);

    bool isInitialized_ = false;
    std::shared_ptr<LoginTransmitter> loginTransmitter_;
    std::map<int, std::shared_ptr<BaseHttpNetTransmitter>> transmitters_;
    IProtocolVerify* protocolVerify_ = nullptr;
    static inline eng::Ref<HttpManager> instance_;
};

}  // namespace gf
