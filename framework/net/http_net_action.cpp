/*
 * Keeps the lists of handlers by protocol number and provides the default handler for each number.
 * A typical handler reads the text into its record, gives up on an unreadable body, logs a
 * non-zero code, and otherwise hands the result on. Results go out as messages through
 * MsgDispatcher or directly to GameDataVersionMgr. Login and CutoverLogin also store the received
 * token as a request header before they announce anything.
 */
#include "framework/net/http_net_action.h"

#include <algorithm>

#include "framework/data/clog.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/net/game_data_version_mgr.h"
#include "framework/net/http_messages.h"
#include "framework/net/web_request_manager.h"

namespace gf {

namespace events = GlobalEventType;

// The first handler for a number creates its list. Nothing filters duplicates, so a handler added
// twice runs twice per answer.
void HttpNetAcion::AddResponseAction(int protocolId, NetHandler handler) {
    responseActions_[protocolId].push_back(std::move(handler));
}

void HttpNetAcion::RemoveResponseActcion(int protocolId, const NetHandler& handler) {
    auto it = responseActions_.find(protocolId);
    if (it == responseActions_.end()) {
        CLog::NetLog("NetHtpp:移除失败，集合为空");
        return;
    }
    auto& list = it->second;
    // Runs backwards because erasing shifts the later items down. Removing B from [A, B, B] erases
    // index 2, then 1, and skips none. All equal handlers go, not just one.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        const bool same = list[i] == handler;
        CLog::NetLog(std::string("action == handList[i]:") + (same ? "True" : "False"));
        if (same) list.erase(list.begin() + i);
    }
}

const std::vector<NetHandler>* HttpNetAcion::GetResponseActions(int protocolId) {
    auto it = responseActions_.find(protocolId);
    // A list emptied by removals stays in the map, so it is treated like a number that was never
    // registered.
    if (it == responseActions_.end() || it->second.empty()) {
        CLog::Warning("NetHtpp:协议号" + ProtocolName(protocolId) + " 没有找到相应的处理函数了");
        return nullptr;
    }
    // Points into the registry itself, so later changes to the list affect what the caller sees;
    // HttpManager::OnAnswer copies it before running anything.
    return &it->second;
}

void HttpNetAcion::RegisterDefaultActions() {
    // Numbers without a handler of their own get the empty Heart, so an answer to any of the 17
    // doesn't end in the missing-handler warning. This appends, so it should run once per clearing
    // of the registry.
    for (int id = 1; id <= 17; ++id) AddResponseAction(id, NetActions::ForProtocol(id));
}

namespace NetActions {

using P = HttpProtocolType;

namespace {
constexpr int N(HttpProtocolType p) {
    return static_cast<int>(p);
}
}  // namespace

// Does nothing on purpose of its callers: ForProtocol returns it for numbers whose answer needs no
// action.
void Heart(const std::string&) {}
void GetRankInfo(const std::string&) {}
void HitRank(const std::string&) {}

void ServerTime(const std::string& text) {
    auto a = ReadAnswer<ResponseServerTime>(N(P::ServerTime), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Error("ServerTimeNetAction错误", a->code);
        return;
    }
    // An answer without data passes 0 on, both in the message and to DataManagerPool.
    const std::int64_t now = a->data ? a->data->nowTime : 0;
    MsgDispatcher::SendMessage(events::ReceiveServerTime, Args::Of(now));
    DataManagerPool::Instance().SynServerTime(now);
}

void Login(const std::string& text) {
    auto a = ReadAnswer<ResponseLoginInfo>(N(P::Login), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Error("LoginNetAction错误", a->code);
        return;
    }
    // With no data the receivers still get a message, holding a record of defaults with uid 0.
    ResponseLoginInfo::Data data = a->data.value_or(ResponseLoginInfo::Data{});
    // A missing token keeps the one held: an empty header would log the account out.
    if (!data.token.empty()) WebRequestManager::Instance().SetRequestHeader("token", data.token);
    // Sent after the header is set, so a request made by a receiver in response comes after the
    // token change.
    MsgDispatcher::SendMessage(events::ReceiveLogin, Args::Of(data));
}

void UpLoadPlayerData(const std::string& text) {
    auto a = ReadAnswer<ResponseDataVersion>(N(P::UpLoadPlayerData), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Warning("UpLoadPlayerDataNetAction错误", a->code);
        return;
    }
    // Called even without versions, with an empty map, so that the manager learns the upload was
    // answered.
    GameDataVersionMgr::Instance().OnDataUploaded(a->data ? a->data->version
                                                          : std::map<std::string, int>{});
}

void GetPlayerData(const std::string& text) {
    auto a = ReadAnswer<ResponsePlayerData>(N(P::GetPlayerData), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Error("GetPlayerDataNetAction错误", a->code);
        return;
    }
    std::vector<ServerGameData> list;
    if (a->data) {
        for (const auto& [key, json] : a->data->data) {
            // Starts at -1 and is replaced when the version map has the same key. With data for
            // LevelData and Bag but a version only for LevelData, say 7, the items get 7 and -1.
            // Versions without data are ignored.
            ServerGameData item{key, json, -1};
            auto v = a->data->version.find(key);
            if (v != a->data->version.end())
                item.versionNumber = v->second;
            else
                CLog::Log("GameData:[" + key + "]数据的服务器版本未找到");
            list.push_back(std::move(item));
        }
    }
    // Runs for an empty list too, so a successful answer is reported even when it brings nothing.
    GameDataVersionMgr::Instance().OnServerDataReceived(list);
}

void GetOtherPlayerData(const std::string& text) {
    auto a = ReadAnswer<ResponseOtherPlayerData>(N(P::GetOtherPlayerData), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Error("GetOtherPlayerDataNetAction错误", a->code);
        return;
    }
    // Missing data is announced as uid 0 with an empty map.
    auto data = a->data.value_or(ResponseOtherPlayerData::Data{});
    MsgDispatcher::SendMessage(events::ReceiveGetOtherGameData, Args::Of(data.uid, data.data));
}

void Version(const std::string& text) {
    auto a = ReadAnswer<ResponseDataVersion>(N(P::Version), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Error("VersionNetAction错误", a->code);
        return;
    }
    std::map<std::string, int> versions = a->data ? a->data->version : std::map<std::string, int>{};
    // The same record type as for an upload, but passed to a different method: these are versions
    // asked for, not the result of sending data.
    GameDataVersionMgr::Instance().OnServerVersions(versions);
}

void CutoverLogin(const std::string& text) {
    auto a = ReadAnswer<ResponseBindInfo>(N(P::CutoverLogin), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Warning("ReceiveCutoverLoginData错误", a->code);
        return;
    }
    // An empty token leaves the current header in place, as in Login.
    if (a->data && !a->data->token.empty())
        WebRequestManager::Instance().SetRequestHeader("token", a->data->token);
    // Receivers get the raw text, not the record, and parse it themselves. An error code never
    // reaches this line, in contrast to LoginForcedBind.
    MsgDispatcher::SendMessage(events::ServerBindOver, Args::Of(text));
}

void LoginOut(const std::string& text) {
    auto a = ReadAnswer<ResponseLoginOut>(N(P::LoginOut), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Error("LoginOutNetActionc错误", a->code);
        // Failure is announced as well, as state -1, so a receiver waiting for the outcome hears
        // of it. An unreadable body sends nothing.
        MsgDispatcher::SendMessage(events::ReceiveLoginOut, Args::Of(-1));
        return;
    }
    MsgDispatcher::SendMessage(events::ReceiveLoginOut, Args::Of(a->data ? a->data->state : 0));
}

void LoginForcedBind(const std::string& text) {
    // Read for its shape only: the receiver checks the code; the token stays as it is.
    (void)ReadAnswer<ResponseBindInfo>(N(P::LoginForcedBind), text);
    // Sent whatever the read above gave, including for a body that couldn't be parsed, so
    // receivers must cope with any text.
    MsgDispatcher::SendMessage(events::ServerBindOver, Args::Of(text));
}

void DataUploaded(const std::string& text) {
    // Only the code matters here, so the envelope is read and any data is ignored.
    auto a = ReadEnvelope(text);
    if (!a) return;
    if (a->code == 0)
        MsgDispatcher::SendMessage(events::ReceiveDataUploaded, Args::Empty());
    else
        CLog::Error("DataUploadedNetAction错误", a->code);
}

void GetUserAttachment(const std::string& text) {
    auto a = ReadAnswer<ResponseGetAttachement>(N(P::GetUserAttachment), text);
    if (!a) return;
    if (a->code != 0) {
        CLog::Error("GetUserAttachmentNetAction错误", a->code);
        return;
    }
    // Receivers can't tell missing data from an empty list: both arrive as an empty list.
    auto list = a->data ? a->data->list : std::vector<UserAttachmentInfo>{};
    MsgDispatcher::SendMessage(events::ReceiveUserAttachment, Args::Of(list));
}

// The result always holds a function, because unlisted numbers fall to Heart. A new protocol needs
// a case here, and a number above 17 also needs a wider loop in RegisterDefaultActions.
NetHandler ForProtocol(int protocolId) {
    switch (static_cast<HttpProtocolType>(protocolId)) {
        case P::ServerTime:
            return NetHandler(&ServerTime);
        case P::Login:
            return NetHandler(&Login);
        case P::UpLoadPlayerData:
            return NetHandler(&UpLoadPlayerData);
        case P::GetPlayerData:
            return NetHandler(&GetPlayerData);
        case P::GetOtherPlayerData:
            return NetHandler(&GetOtherPlayerData);
        case P::Version:
            return NetHandler(&Version);
        case P::CutoverLogin:
            return NetHandler(&CutoverLogin);
        case P::LoginOut:
            return NetHandler(&LoginOut);
        case P::LoginForcedBind:
            return NetHandler(&LoginForcedBind);
        case P::DataUploaded:
            return NetHandler(&DataUploaded);
        case P::GetUserAttachment:
            return NetHandler(&GetUserAttachment);
        default:
            return NetHandler(&Heart);
    }
}

}  // namespace NetActions

}  // namespace gf
