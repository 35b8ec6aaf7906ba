// The answer handlers of the protocol numbers: HttpManager.Send hands each answer text to
// every handler registered for its number, in registration order. The default handlers (the
// protocol's own, in NetActions) are registered by HttpManager.Init.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/kernel/core/handler.h"

namespace gf {

using NetHandler = Handler<void(const std::string&)>;

class HttpNetAcion {
public:
    static void SetResponseActcion(int protocolId, NetHandler handler) {
        AddResponseAction(protocolId, std::move(handler));
    }
    static void AddResponseAction(int protocolId, NetHandler handler);
    static void RemoveResponseActcion(int protocolId, const NetHandler& handler);
    // Null, with a warning, when the number has no handler.
    static const std::vector<NetHandler>* GetResponseActions(int protocolId);
    static void RegisterDefaultActions();
    static void ClearResponseActions() { responseActions_.clear(); }

private:
    static inline std::map<int, std::vector<NetHandler>> responseActions_;
};

// What the client does with each answer.
namespace NetActions {
void Heart(const std::string& text);
void ServerTime(const std::string& text);
void Login(const std::string& text);
void UpLoadPlayerData(const std::string& text);
void GetPlayerData(const std::string& text);
void GetOtherPlayerData(const std::string& text);
void Version(const std::string& text);
void CutoverLogin(const std::string& text);
void LoginOut(const std::string& text);
void LoginForcedBind(const std::string& text);
void DataUploaded(const std::string& text);
void GetUserAttachment(const std::string& text);
// Declared for the ranking; registered for no number.
void GetRankInfo(const std::string& text);
void HitRank(const std::string& text);

// The handler of a number 1-19 (Heart's for those whose handler does nothing).
NetHandler ForProtocol(int protocolId);
}  // namespace NetActions

}  // namespace gf
