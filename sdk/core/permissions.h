// System permission prompts asked when the game chooses: the notification permission and the
// tracking authorisation. Each home-screen entry shows the due prompt of highest priority
// (tracking 20 over notifications 10; the first due one is kept on ties), judged by the number
// of home entries and the seconds played; the thresholds come from online parameters
// ("IDFA_touchtime", "Notice_touchtime": "<entries>_<seconds>").
//
//   sdk::PermissionMgr::DefineRequestPermission(sdk::PermissionType::IDFA);
//   sdk::PermissionMgr::CheckRequestPermission(homeEntries, seconds);   // the start-up hook
//
// IDFAHelper drives the in-game tracking entry and its one-time reward. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

enum class PermissionType { Push = 0, IDFA = 1 };
const char* PermissionTypeName(PermissionType type);

struct PermissionPriorities {
    static constexpr int PushPriority = 10;
    static constexpr int IDFAPriority = 20;
};

class PermissionRequestBase {
public:
    virtual ~PermissionRequestBase() = default;
    int needOpenUICount = 2;
    float needGameTimes = 60;
    bool isNeedRequestPermission = false;

    virtual int GetPriority() const { return 0; }
    virtual bool IsRequestDue(int openUICount, double gameTime) = 0;
    virtual void ShowSystemRequest() = 0;
    virtual void ActivelyRequestPermission() {}
    // "<count>_<seconds>" into the thresholds; false (logged) for any other text.
    bool ParsingParams(const std::string& text);
};

class IdfaPermissionRequest : public PermissionRequestBase {
public:
    IdfaPermissionRequest();
    int GetPriority() const override { return PermissionPriorities::IDFAPriority; }
    bool IsRequestDue(int openUICount, double gameTime) override;
    void ShowSystemRequest() override;
};

class PushPermissionRequest : public PermissionRequestBase {
public:
    PushPermissionRequest();
    int GetPriority() const override { return PermissionPriorities::PushPriority; }
    bool IsRequestDue(int openUICount, double gameTime) override;
    void ShowSystemRequest() override;
    void ActivelyRequestPermission() override;
};

class PermissionMgr {
public:
    static void DefineRequestPermission(PermissionType type);
    static void CheckRequestPermission(int openHomeUITimes, double gameTimes);
    static void ActivelyRequestPermission(PermissionType type);
    static void ClearRequests();
    static bool UserNotificationPermission();
    static bool IDFAPermission();
    static PermissionRequestBase* Request(PermissionType type);

private:
    static inline bool hasDefinedRequests = false;
    // In definition order.
    static inline std::vector<std::pair<PermissionType, std::unique_ptr<PermissionRequestBase>>>
        requests;
};

enum class IDFAState { NoIDFA = 0, NoOpenIDFA = 1, NoReceiveAward = 2, ReceiveAward = 3 };
const char* IDFAStateName(IDFAState state);

class IDFAHelper {
public:
    static inline IDFAState CurrentState = IDFAState::NoIDFA;
    static inline bool IsEnterOpen = false;

    static bool RefreshIDFAEnterState();
    static IDFAState RefreshIDFAState();
    static void ClickIDFAEnterBtn() { ReportIDFAStep("Show"); }
    static void OnOpenTrackingClick();
    static void MarkTrackingOpen();
    static void MarkAwardReceived();
    static void ReportIDFAStep(const std::string& step);
};

}  // namespace sdk
