// Constants of the SDK layer.
#pragma once

#include <string_view>

namespace sdk {

struct SdkDefine {
    // Java classes of the native SDK.
    static constexpr std::string_view AdsClassName = "com.quorvel.ad.AdsManagerTemplate";
    static constexpr std::string_view ReportClassName = "com.quorvel.common.BaseActivityHelper";
    // The online parameter that selects the domain type.
    static constexpr std::string_view DParam = "NetDType";

    // The rating-prompt modes.
    struct EvaluateDefine {
        static constexpr std::string_view EvaluateType0 = "0";
        static constexpr std::string_view EvaluateType1 = "1";
        static constexpr std::string_view EvaluateType2p1 = "2.1";
        static constexpr std::string_view EvaluateType2p4 = "2.4";
        static constexpr std::string_view EvaluateType2p5 = "2.5";
        static constexpr std::string_view EvaluateType2p51 = "2.51";
        static constexpr std::string_view EvaluateType3p4 = "3.4";
        static constexpr std::string_view EvaluateType3p5 = "3.5";
    };
};

// The iOS side of the managers: the system targets Android, so these have no operations.
class AdsIOS {};
class AppInfoIOS {};
class AppUserIOS {};
class IapIOS {};
class ReportIOS {};
class SDKToolIOS {};

}  // namespace sdk
