/*
 * Sends requests to the game server by protocol number and brings each answer back to the handlers
 * registered for that number. Send looks up the URL, checks the record's type and queues the
 * request with the number attached; OnAnswer reads the number back and runs the handlers. The
 * login-related calls pass to one transmitter that Init creates, so Init has to come before them.
 * Init also builds the URLs and registers the default handlers, and Dispose clears both so that
 * Init can run again.
 */
#include "framework/net/http_manager.h"

#include <fmt/format.h>

#include "engine/core/player.h"
#include "engine/core/world.h"
#include "framework/data/clog.h"
#include "framework/net/http_answer.h"
#include "framework/net/http_messages.h"
#include "framework/net/http_net_action.h"
#include "framework/net/http_url.h"
#include "framework/net/web_request_manager.h"

namespace gf {

// Tries the cached reference first, then an object of this name already in the world, and creates
// one as the last resort.
HttpManager& HttpManager::Instance() {
    if (auto* m = instance_.get()) return *m;
    eng::Object* object = eng::world().find("HttpManager");
    if (!object) object = eng::Object::create("HttpManager").get();
    object->keepAcrossLoads();
    auto& manager = object->getOrAdd<HttpManager>();
    instance_ = eng::Ref<HttpManager>(&manager);
    return manager;
}

void HttpManager::Init(const std::string& baseUrl, IProtocolVerify* verify) {
    // Without this guard a second Init would append the default handlers again, and one answer
    // would be handled twice. Arguments of a repeated call are ignored.
    if (isInitialized_) return;
    if (!baseUrl.empty()) HttpUrl::baseUrl = baseUrl;
    HttpUrl::BuildUrls();
    // Kept as a raw pointer and not owned: the verifier has to outlive the sends that consult it.
    protocolVerify_ = verify;
    HttpNetAcion::RegisterDefaultActions();
    isInitialized_ = true;
    loginTransmitter_ = CreateTransmotter<LoginTransmitter>(baseUrl);
    loginTransmitter_->InitProtocol();
}

// The custom verifier can only widen what is accepted: when it says no, the type rules below still
// decide. A null record fails the three casts but passes for the other protocols.
bool HttpManager::Verify(int protocolId, const IRequesData* data) const {
    if (protocolVerify_ && protocolVerify_->VerifyProtocolByRequestData(protocolId, data))
        return true;
    switch (static_cast<HttpProtocolType>(protocolId)) {
        case HttpProtocolType::UpLoadPlayerData:
            return dynamic_cast<const RequestSendGameData*>(data) != nullptr;
        case HttpProtocolType::CutoverLogin:
            return dynamic_cast<const CutoverLoginData*>(data) != nullptr;
        case HttpProtocolType::Version:
            return dynamic_cast<const RequestList*>(data) != nullptr;
        default:
            return true;
    }
}

// A request that fails either check is logged and dropped; the caller gets no result to test.
void HttpManager::Send(int protocolId, const IRequesData* data) {
    const std::string url = HttpUrl::GetUrl(protocolId);
    if (url.empty()) {
        CLog::Warning(fmt::format("NetHtpp:协议号[{0}]对应的URL为空", protocolId));
        return;
    }
    if (!Verify(protocolId, data)) {
        CLog::Warning(fmt::format("NetHtpp:[{0}]请求数据不合法协议号[{1}]的规则",
                                  data ? data->RecordName() : "null", protocolId));
        return;
    }
    CLog::NetLog(fmt::format("Send:[{0}] URL[{1}]", protocolId, url));
    // The callback holds a reference it can test instead of a bare this, so an answer arriving
    // after the manager's destruction is ignored. The protocol number travels as an int, the exact
    // type OnAnswer asks for.
    eng::Ref<HttpManager> self(this);
    WebRequestManager::Instance().AddWebRequest(
        url, data,
        [self](int kind, const std::any& args) {
            if (auto* m = self.get()) m->OnAnswer(kind, args);
        },
        std::any(protocolId));
}

void HttpManager::OnAnswer(int kind, const std::any& args) {
    if (kind == 0) return;
    auto text = TakeAnswer(kind, args, "");
    if (!text) return;
    // This form of any_cast throws when args holds another type, so it relies on TakeAnswer giving
    // a text only for a success event. The pointer form on the next line gives null instead.
    const auto& e = std::any_cast<const WebRequestSuccessEventArgs&>(args);
    const int* protocol = std::any_cast<int>(&e.UserData);
    if (!protocol) return;
    const auto* handlers = HttpNetAcion::GetResponseActions(*protocol);
    if (!handlers) return;
    // A handler may register or remove handlers: run over a copy.
    auto copy = *handlers;
    for (const auto& h : copy)
        if (h) h(*text);
}

LoginTransmitter* HttpManager::Login() {
    if (!loginTransmitter_) CLog::Warning("请先初始化HttpManager");
    return loginTransmitter_.get();
}

void HttpManager::RequestServerTime() {
    if (auto* t = Login()) t->RequestServerTime();
}

void HttpManager::RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                          std::int64_t guestUid) {
    if (auto* t = Login()) t->RequestCutoverLoginData(userId, guestUserId, guestUid);
}

void HttpManager::UploadUserExtNet(const std::string& userExt) {
    // Tested here before the text, so an early call is reported as missing initialization even
    // when the text is empty too.
    if (!isInitialized_) {
        CLog::NetLog("请先初始化HttpManager");
        return;
    }
    if (userExt.empty()) {
        CLog::NetLog("字段不能为空");
        return;
    }
    if (auto* t = Login()) t->UploadUserExtNet(userExt);
}

void HttpManager::QueueGameData(const std::string& dataKey, const std::string& json) {
    if (auto* t = Login()) t->QueueGameData(dataKey, json);
}

void HttpManager::SendGameData(const std::map<std::string, std::string>& datas) {
    if (auto* t = Login()) t->SendGameData(datas);
}

void HttpManager::RequestPlayerData(const std::vector<std::string>& keys) {
    if (auto* t = Login()) t->RequestPlayerData(keys);
}

void HttpManager::RequestDataVersions() {
    if (auto* t = Login()) t->RequestDataVersions();
}

// The manager keeps ownership; don't hold the pointer across Dispose, which empties the map.
BaseHttpNetTransmitter* HttpManager::GetTransmotter(int id) const {
    auto it = transmitters_.find(id);
    return it == transmitters_.end() ? nullptr : it->second.get();
}

void HttpManager::Dispose() {
    HttpUrl::ClearUrls();
    HttpNetAcion::ClearResponseActions();
    transmitters_.clear();
    isInitialized_ = false;
}

void HttpManager::update() {
    // A transmitter's update may send, and an answer may create transmitters: walk a copy.
    std::vector<std::shared_ptr<BaseHttpNetTransmitter>> live;
    live.reserve(transmitters_.size());
    // Copying the shared pointers also keeps a transmitter alive until the walk ends if the map is
    // cleared meanwhile.
    for (const auto& [id, t] : transmitters_) live.push_back(t);
    for (const auto& t : live) t->Update();
}

void HttpManager::onDestroy() {
    // Only the cached instance clears the reference, so destroying a duplicate component leaves
    // the live one reachable.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace gf
