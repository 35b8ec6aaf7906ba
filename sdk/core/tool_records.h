// Records of the platform tools' content check, redeem codes and notifications.
#pragma once

#include <optional>
#include <string>

namespace sdk {

// The content check's verdict (the name is the native contract's).
struct CheckSensitiveReult {
    bool IsOk = false;
};

struct CDKActivity {
    int id = 0;
    std::string name;
};

struct CDKInfo {
    int id = 0, rewardType = 0, status = 0;
    std::string codeType, createTime, dateType, deviceId, endDate, extraParam, name, startDate;
};

// A local notification; unset texts are sent as null.
struct NotifyData {
    std::optional<std::string> notifyId, content, startTimeStr;
    int repeatType = 0;
    std::optional<std::string> endTimeStr, title, imgUrl, mParams;
    std::string ToJson() const;
};

struct NotifyParams {
    std::string CM_TYPE, CM_ACTION, CM_DATAFIELD;
};

}  // namespace sdk
