#include "framework/net/http_answer.h"

#include "framework/data/clog.h"
#include "framework/data/secret_mask.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/net/http_messages.h"
#include "framework/net/net_hooks.h"
#include "framework/net/web_request_events.h"

namespace gf {

namespace {

int ProtocolOf(const WebRequestBaseEventArgs& e) {
    const int* id = std::any_cast<int>(&e.UserData);
    return id ? *id : 0;
}

void Failed(const WebRequestBaseEventArgs& e, const std::string& error, const std::string& tag) {
    MsgDispatcher::SendMessage(GlobalEventType::HttpWebRequestError,
                               Args::Of(error, e.WebRequestUri));
    NetLinks::ReportHttpError(-9999, error);
    CLog::Warning("NetHtpp:" + tag + "协议号" + ProtocolName(ProtocolOf(e)) + " 请求错误:" + error +
                  " Url=" + e.WebRequestUri);
}

}  // namespace

std::optional<std::string> TakeAnswer(int kind, const std::any& args, const std::string& tag) {
    if (kind == 2) {
        if (const auto* e = std::any_cast<WebRequestFailureEventArgs>(&args))
            Failed(*e, e->ErrorMessage, tag);
        return std::nullopt;
    }
    const auto* e = std::any_cast<WebRequestSuccessEventArgs>(&args);
    if (kind != 1 || !e) return std::nullopt;
    const int protocol = ProtocolOf(*e);
    const std::string& text = e->bytes;
    // Refused by size before anything reads it: no masking, logging or parsing of the body.
    if (text.size() > MaxAnswerBytes) {
        Failed(*e, "响应过大:" + std::to_string(text.size()) + "字节", tag);
        return std::nullopt;
    }
    const std::string name = ProtocolName(protocol);
    if (CLog::Shows(LogTAG::NetWork))
        CLog::NetLog((tag.empty() ? "" : tag + "：") + "[" + name + "]收到服务器响应:[" +
                     MaskSecrets(text) + "]");
    std::string why;
    auto envelope = ReadEnvelope(text, &why);
    if (!envelope) {
        // A portal page or a cut answer: a failed request, not something for the handlers.
        Failed(*e, "响应解析失败:" + why, tag);
        return std::nullopt;
    }
    if (envelope->code != 0) {
        MsgDispatcher::SendMessage(GlobalEventType::HttpServerErrorCode,
                                   Args::Of(envelope->code, envelope->msg));
        CLog::Warning("NetHtpp:" + tag + "错误的响应：协议ID[" + name +
                      "]Code:" + std::to_string(envelope->code) + " Msg:" + envelope->msg);
        NetLinks::ReportHttpError(envelope->code, name);
    }
    return text;
}

}  // namespace gf
