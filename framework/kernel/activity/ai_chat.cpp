#include "framework/kernel/activity/ai_chat.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/world.h"

namespace gf {

AIChatRequest::AIChatRequest(int id, std::shared_ptr<eng::web::Operation> webRequest,
                             Callback callBack)
    : m_id(id), m_webRequest(std::move(webRequest)), m_callBack(std::move(callBack)) {}

int AIChatRequest::Check() {
    if (!m_webRequest) return 0;
    const eng::web::Response& r = m_webRequest->response();
    if (r.isNetworkError() || r.isHttpError()) {
        if (m_callBack) m_callBack("<color=#FF0500>[AI:]错误[" + r.error + "]</color>");
        return 2;
    }
    if (!m_webRequest->isDone()) return 0;
    ResponseText = r.body;
    return 1;
}

void AIChatRequest::CallBack() {
    std::string why;
    auto data = Json::ToObject<AIRespondData>(ResponseText, &why);
    if (!data) {
        eng::log::warning("解析服务器数据错误：", why.empty() ? "没有数据" : why);
        return;
    }
    if (data->choices.empty()) {
        eng::log::warning("解析服务器数据错误：", "choices为空");
        return;
    }
    if (m_callBack) m_callBack(data->choices.front().message.content);
}

void AIChatRequest::Dispose() {
    m_callBack = nullptr;
    if (m_webRequest && !m_webRequest->isDone()) m_webRequest->abort();
    m_webRequest.reset();
}

void AIChat::Ask(const std::string&, AIChatRequest::Callback) {
    // No chat service is configured in this build.
}

void AIChat::AddRequest(std::unique_ptr<AIChatRequest> request) {
    if (request) requests_[request->m_id] = std::move(request);
}

void AIChat::Poll() {
    for (auto& [id, request] : requests_) {
        if (request->Check() == 0) continue;
        finished_.push_back(id);
        request->CallBack();
    }
    for (int id : finished_) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        it->second->Dispose();
        requests_.erase(it);
    }
    finished_.clear();
}

void AIChat::Dispose() {
    for (auto& [id, request] : requests_) request->Dispose();
    requests_.clear();
    disposed_ = true;
}

AIMgr* AIMgr::Instance() {
    eng::Object* o = eng::world().find("AIMgr");
    if (!o) o = eng::Object::create("AIMgr").get();
    auto& mgr = o->getOrAdd<AIMgr>();
    if (o->destroyed() || mgr.destroyed()) return nullptr;
    if (!o->parent()) o->keepAcrossLoads();
    return &mgr;
}

void AIMgr::awake() {
    if (instanceExists_) {
        eng::log::warning("场景里面有多个AIMgr，删除后创建的一个");
        eng::destroy(&object());
        return;
    }
    instanceExists_ = true;
    if (!object().parent()) object().keepAcrossLoads();
}

AIChat& AIMgr::CreateAIChat() {
    chats_.push_back(std::make_unique<AIChat>());
    return *chats_.back();
}

}  // namespace gf
