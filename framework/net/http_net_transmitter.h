// A sender of protocol requests with its own URL and handler per number (one handler each).
// Games derive their own (the ranking does); the login transmitter carries the account and
// data messages.
//
//   auto& t = gf::HttpManager::Instance().CreateTransmotter<RankTransmitter>(base);
//   t.AddHttpProtocol(30, base + "/rank/query", handler);
//   t.Send(30, &request);
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "framework/net/http_net_action.h"
#include "framework/net/http_types.h"

namespace gf {

// Held by shared_ptr (HttpManager::CreateTransmotter makes them): a late answer finds a
// dropped transmitter gone instead of touching it.
class BaseHttpNetTransmitter : public std::enable_shared_from_this<BaseHttpNetTransmitter> {
public:
    BaseHttpNetTransmitter();
    virtual ~BaseHttpNetTransmitter() = default;
    BaseHttpNetTransmitter(const BaseHttpNetTransmitter&) = delete;
    BaseHttpNetTransmitter& operator=(const BaseHttpNetTransmitter&) = delete;

    int Id() const { return id_; }
    std::string m_baseUrl;

    virtual void Dispose();
    virtual void InitProtocol() {}
    virtual void Update() {}

    // A number registered already keeps its first URL and handler.
    void AddHttpProtocol(int protocolId, const std::string& url, NetHandler handler);
    void Send(int protocolId, const IRequesData* data);
    bool IsDisposed() const { return isDisposed_; }

protected:
    std::map<int, std::string> protocolUrls;
    std::map<int, NetHandler> protocolHandlers;

private:
    void OnAnswer(int kind, const std::any& args);
    std::string Tag() const { return "[" + std::to_string(id_) + "]"; }

    int id_;
    bool isDisposed_ = false;
    static inline int nextId_ = 0;
};

}  // namespace gf
