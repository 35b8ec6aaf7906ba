// Content check, redeem codes and notifications of the platform tools.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/util.h"

namespace sdk {

namespace {

using json = nlohmann::json;

// The answer for the log, with its "msg" (a code, or what a code unlocks) masked.
std::string Masked(const std::string& data) {
    // With exceptions off, malformed text gives a discarded value, which is not an object either.
    // Such an answer is logged by its size alone, since its secret part cannot be located.
    json j = json::parse(data, nullptr, false);
    if (!j.is_object()) return "(not an object, " + std::to_string(data.size()) + " bytes)";
    if (j.contains("msg")) j["msg"] = "***";
    return j.dump();
}

// A missing or non-numeric value becomes 0, so an unreadable "code" never equals the success code
// 1.
int IntOf(const AnswerData& d, std::string_view key) {
    return Util::ParseInt32(d.Text(key)).value_or(0);
}

}  // namespace

// The ordered JSON type keeps the keys in the order assigned here, where the plain one would sort
// them. An unset text is written as null, which stays distinct from an empty string.
std::string NotifyData::ToJson() const {
    auto text = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
    nlohmann::ordered_json j;
    j["notifyId"] = text(notifyId);
    j["content"] = text(content);
    j["startTimeStr"] = text(startTimeStr);
    j["repeatType"] = repeatType;
    j["endTimeStr"] = text(endTimeStr);
    j["title"] = text(title);
    j["imgUrl"] = text(imgUrl);
    j["mParams"] = text(mParams);
    return j.dump();
}

void SDKToolManager::CheckThirdSensitiveInfo_M(const std::string& checkInfo,
                                               std::function<void(CheckSensitiveReult)> callBack,
                                               int etype, const std::string& scenestr) {
    // Stored before the native call, so that an answer arriving during that call already finds its
    // listener. There is one slot: a new check replaces the previous listener.
    CheckThirdSensitiveInfoCallBack = std::move(callBack);
    CheckThirdSensitiveInfoStatic(etype, checkInfo, scenestr);
}

// The answer is JSON within JSON: "result" holds a text that is parsed a second time. IsOk becomes
// true only for the string code "200" together with a boolean true "levelFlag"; a numeric 200 or
// the text "true" does not pass.
void SDKToolManager::checkThirdSensitiveInfoCallback(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "checkThirdSensitiveInfoCallback回调：" + data);
    CheckSensitiveReult result;
    std::string error;
    const AnswerData outer = Util::DataParse(data);
    if (outer.IsNull()) {
        error = "the answer is not a JSON object";
    } else if (!outer.Has("result")) {
        error = "the answer has no \"result\"";
    } else {
        json inner = json::parse(outer.Text("result"), nullptr, false);
        if (!inner.is_object()) {
            error = "\"result\" is not a JSON object";
        } else {
            auto code = inner.find("code");
            auto d = inner.find("data");
            if (d == inner.end() || !d->is_object()) {
                error = "\"data\" is missing";
            } else {
                auto flag = d->find("levelFlag");
                const bool pass = flag != d->end() && flag->is_boolean() && flag->get<bool>();
                result.IsOk = code != inner.end() && code->is_string() && *code == "200" && pass;
            }
        }
    }
    if (!error.empty())
        eng::log::warning("解析checkThirdSensitiveInfoCallback回调数据异常：", error);
    // Runs after a parse error too, with the result as constructed, so the caller waiting on the
    // check still gets an answer.
    if (CheckThirdSensitiveInfoCallBack) CheckThirdSensitiveInfoCallBack(result);
}

// A code other than 1 reaches the listeners without a list. With code 1, "msg" must be the text of
// a JSON array; an empty array still raises the event, with no activities.
void SDKToolManager::redeemGetAllInfoCallback(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "CDK活动相关信息回调：" + data);
    const AnswerData d = Util::DataParse(data);
    const int code = IntOf(d, "code");
    if (code != 1) {
        CDKActivityInfo.invoke(code, std::nullopt);
        return;
    }
    json list = json::parse(d.Text("msg"), nullptr, false);
    if (!list.is_array()) {
        eng::log::info("解析CDK活动信息错误=====", data);
        // An unreadable list is only logged; CDKActivityInfo is not raised.
        return;
    }
    std::vector<CDKActivity> activities;
    for (const auto& element : list) {
        if (!element.is_object()) continue;  // not an activity
        // Writing the element back to text lets its fields go through the same lenient reading as
        // a whole answer, so a missing id becomes 0 instead of throwing.
        const AnswerData a = Util::DataParse(element.dump());
        activities.push_back({IntOf(a, "id"), a.Text("name")});
    }
    CDKActivityInfo.invoke(1, std::move(activities));
}

// Raised for every code, so listeners must test the code before using the text as a redeem code.
void SDKToolManager::redeemGetCodeCallback(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "生成CDK回调：" + Masked(data));
    const AnswerData d = Util::DataParse(data, {"msg"});
    GenerateCdk.invoke(IntOf(d, "code"), d.Text("msg"));
}

void SDKToolManager::redeemVerifyCodeCallback(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "校验CDK回调：" + Masked(data));
    const AnswerData d = Util::DataParse(data, {"msg"});
    const int code = IntOf(d, "code");
    if (code != 1) {
        VerifyCdk.invoke(code, std::nullopt);
        return;
    }
    // On success "msg" is itself JSON text describing the code, hence the second parse. Fields it
    // lacks arrive as 0 or empty text, still with code 1.
    const AnswerData m = Util::DataParse(d.Text("msg"), {"codeType", "extraParam"});
    // The values are matched to CDKInfo by position, and the eight texts share one type, so
    // swapping two of them would still compile.
    CDKInfo info{IntOf(m, "id"),     IntOf(m, "rewardType"), IntOf(m, "status"),
                 m.Text("codeType"), m.Text("createTime"),   m.Text("dateType"),
                 m.Text("deviceId"), m.Text("endDate"),      m.Text("extraParam"),
                 m.Text("name"),     m.Text("startDate")};
    VerifyCdk.invoke(1, std::move(info));
}

void SDKToolManager::redeemOffCodeCallback(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "核销CDK回调：" + Masked(data));
    const AnswerData d = Util::DataParse(data, {"msg"});
    OffCodeCdk.invoke(IntOf(d, "code"), d.Text("msg"));
}

void SDKToolManager::CheckAllowedUserNotification() {
    const int allowed = IsAllowedUserNotificationStatic();
    gf::CLog::Log(gf::LogTAG::SDK, "检查APP是否拥有消息权限结果=" + std::to_string(allowed));
    // Only 0 counts as not allowed; any other answer skips the request.
    if (allowed != 0) return;
    gf::CLog::Log(gf::LogTAG::SDK, "请求开启通知权限");
    ShowAllowedUserNotificationStatic();
}

void SDKToolManager::CreateUserNotificationInfoStatic_Override(const std::string& title,
                                                               const std::string& content,
                                                               const std::string& dateStr,
                                                               int type) {
    // Without permission the notification is dropped, not queued, and the user is not asked;
    // CheckAllowedUserNotification does the asking.
    if (IsAllowedUserNotificationStatic() != 0)
        CreateUserNotificationInfoStatic(title, content, dateStr, type);
}

void SDKToolManager::CreateBadgeNumberNotificationInfoStatic_Override(const std::string& dateStr) {
    if (IsAllowedUserNotificationStatic() != 0) CreateBadgeNumberNotificationInfoStatic(dateStr);
}

void SDKToolManager::CreateNotify(const NotifyData& notifyData) {
    GameShowDelayNotify(notifyData.ToJson());
}

// A null intent is read as empty text, so all three parameters come back empty.
NotifyParams SDKToolManager::GetNotifyParams() {
    const AnswerData d = Util::DataParse(GetGlobeIntent().value_or(""));
    return {d.Text("CM_TYPE"), d.Text("CM_ACTION"), d.Text("CM_DATAFIELD")};
}

}  // namespace sdk
