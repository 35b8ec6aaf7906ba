#include "framework/net/http_net_transmitter.h"

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/net/http_answer.h"
#include "framework/net/web_request_manager.h"

namespace gf {

BaseHttpNetTransmitter::BaseHttpNetTransmitter() : id_(++nextId_) {}

void BaseHttpNetTransmitter::Dispose() {
    protocolUrls.clear();
    protocolHandlers.clear();
    isDisposed_ = true;
}

void BaseHttpNetTransmitter::AddHttpProtocol(int protocolId, const std::string& url,
                                             NetHandler handler) {
    if (protocolUrls.contains(protocolId) || protocolHandlers.contains(protocolId)) {
        CLog::NetLog(fmt::format("[{0}]添加协议失败，重复的协议ID[{1}]", id_, protocolId));
        return;
    }
    protocolUrls[protocolId] = url;
    protocolHandlers[protocolId] = std::move(handler);
}

void BaseHttpNetTransmitter::Send(int protocolId, const IRequesData* data) {
    if (isDisposed_) {
        CLog::NetLog(fmt::format("http发射器[{0}]已经摧毁", id_));
        return;
    }
    auto it = protocolUrls.find(protocolId);
    if (it == protocolUrls.end()) {
        CLog::NetLog(fmt::format("[{0}]未找到协议号[{1}] 的地址URL", id_, protocolId));
        return;
    }
    if (it->second.empty()) {
        CLog::NetLog(fmt::format("[{0}]协议号[{1}]的地址为空", id_, protocolId));
        return;
    }
    CLog::NetLog(fmt::format("[{0}]Send:[{1}] URL[{2}]", id_, protocolId, it->second));
    // The answer may come after the transmitter was dropped: it is held weakly.
    std::weak_ptr<BaseHttpNetTransmitter> weak = weak_from_this();
    const int id = id_;
    WebRequestManager::Instance().AddWebRequest(
        it->second, data,
        [weak, id](int kind, const std::any& args) {
            if (auto self = weak.lock())
                self->OnAnswer(kind, args);
            else if (kind != 0)
                CLog::NetLog(fmt::format("http发射器[{0}]已经摧毁", id));
        },
        std::any(protocolId));
}

void BaseHttpNetTransmitter::OnAnswer(int kind, const std::any& args) {
    if (kind == 0) return;
    if (isDisposed_) {
        CLog::NetLog(fmt::format("http发射器[{0}]已经摧毁", id_));
        return;
    }
    auto text = TakeAnswer(kind, args, Tag());
    if (!text) return;
    const auto* e = std::any_cast<WebRequestSuccessEventArgs>(&args);
    const int* protocol = e ? std::any_cast<int>(&e->UserData) : nullptr;
    if (!protocol) return;
    auto h = protocolHandlers.find(*protocol);
    if (h != protocolHandlers.end() && h->second) h->second(*text);
}

}  // namespace gf
