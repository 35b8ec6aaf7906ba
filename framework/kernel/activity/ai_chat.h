// The shell of a chat-completion client: a persistent manager makes chats; a chat keeps its
// pending requests, polls them and hands the first answer of a finished one to its caller.
// This build holds no endpoint, no request body and no credentials: Ask does nothing.
//
//   gf::AIChat& chat = gf::AIMgr::Instance()->CreateAIChat();
//   chat.Ask("...", [](const std::string& answer) { ... });   // nothing in this build
//   chat.Poll();                                              // every frame
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/web/web.h"
#include "framework/data/json.h"

namespace gf {

struct AIMessage {
    std::string role;
    std::string content;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("role", &AIMessage::role),
                          jsonField("content", &AIMessage::content)};
    }
};

struct AIPostData {
    using MessagesData = AIMessage;
    std::vector<MessagesData> messages;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("messages", &AIPostData::messages)};
    }
};

struct CompletionChoice {
    int index = 0;
    std::string finish_reason;
    AIMessage message;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("index", &CompletionChoice::index),
                          jsonField("finish_reason", &CompletionChoice::finish_reason),
                          jsonField("message", &CompletionChoice::message)};
    }
};

struct Usage {
    int completion_tokens = 0;
    int prompt_tokens = 0;
    int total_tokens = 0;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("completion_tokens", &Usage::completion_tokens),
                          jsonField("prompt_tokens", &Usage::prompt_tokens),
                          jsonField("total_tokens", &Usage::total_tokens)};
    }
};

struct AIRespondData {
    std::string id;
    std::string object;
    std::int64_t created = 0;
    std::string model;
    std::vector<CompletionChoice> choices;
    Usage usage;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &AIRespondData::id),
                          jsonField("object", &AIRespondData::object),
                          jsonField("created", &AIRespondData::created),
                          jsonField("model", &AIRespondData::model),
                          jsonField("choices", &AIRespondData::choices),
                          jsonField("usage", &AIRespondData::usage)};
    }
};

class AIChatRequest {
public:
    using Callback = std::function<void(const std::string&)>;
    AIChatRequest(int id, std::shared_ptr<eng::web::Operation> webRequest, Callback callBack);
    ~AIChatRequest() { Dispose(); }
    AIChatRequest(const AIChatRequest&) = delete;
    AIChatRequest& operator=(const AIChatRequest&) = delete;

    // 0 pending, 1 done (the answer kept), 2 failed (the coloured error handed to the caller).
    int Check();
    // The first choice's content to the caller; a warning when the answer does not read.
    void CallBack();
    void Dispose();

    int m_id;
    std::shared_ptr<eng::web::Operation> m_webRequest;
    Callback m_callBack;
    std::string ResponseText;
};

class AIChat {
public:
    ~AIChat() { Dispose(); }
    void Ask(const std::string& question, AIChatRequest::Callback callBack);
    void Poll();
    void Dispose();

    // A request made by an ask operation (none in this build; tests use it).
    void AddRequest(std::unique_ptr<AIChatRequest> request);
    std::size_t PendingCount() const { return requests_.size(); }
    bool IsDisposed() const { return disposed_; }

private:
    std::map<int, std::unique_ptr<AIChatRequest>> requests_;
    std::vector<int> finished_;
    bool disposed_ = false;
};

class AIMgr : public eng::Component {
    ENG_COMPONENT(AIMgr)
public:
    // The component on the persistent object "AIMgr", made when missing.
    static AIMgr* Instance();
    AIChat& CreateAIChat();
    void CloseChat(AIChat&) {}
    const std::vector<std::unique_ptr<AIChat>>& Chats() const { return chats_; }
    // Set by the first manager and never cleared: a later one removes itself.
    static bool HasInstance() { return instanceExists_; }

protected:
    void awake() override;

private:
    std::vector<std::unique_ptr<AIChat>> chats_;
    static inline bool instanceExists_ = false;
};

}  // namespace gf
