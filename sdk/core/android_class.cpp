/*
 * Gives each helper class name as a reference to a function-local static, so it stays valid for
 * later callers. The macro's getters pass their own name through one switch that can replace it
 * with the common class.
 */
#include "sdk/core/android_class.h"

#include "sdk/core/qev_sdk_manager.h"

namespace sdk {
namespace {

// The flag is read on each call, so a change counts from the next getter call. With it off,
// GameActHelper() gives "com.quorvel.game.GameActHelper".
const std::string& Routed(const std::string& own) {
    return QEVSDKManager::useCommonGameActHelper ? AndroidClass::GameCommonActHelper_javaClass()
                                                 : own;
}

}  // namespace

const std::string& AndroidClass::GameCommonActHelper_javaClass() {
    static const std::string name = "com.common.game.GameActHelper";
    return name;
}

#define SDK_JAVA_CLASS(Getter, Name)            \
    const std::string& AndroidClass::Getter() { \
        static const std::string name = Name;   \
        return Routed(name);                    \
    }
SDK_JAVA_CLASS(GameActHelper, "com.quorvel.game.GameActHelper")
SDK_JAVA_CLASS(BaseActivityHelper, "com.quorvel.common.BaseActivityHelper")
SDK_JAVA_CLASS(UserAppHelper, "com.quorvel.common.UserAppHelper")
SDK_JAVA_CLASS(AdsManagerTemplate, "com.quorvel.ad.AdsManagerTemplate")
SDK_JAVA_CLASS(Cocos2dxAdsViewHelper, "com.quorvel.game.feed.Cocos2dxAdsViewHelper")
SDK_JAVA_CLASS(FeedAdsGameHelper, "com.quorvel.game.feed.FeedAdsGameHelper")
SDK_JAVA_CLASS(AdsManager, "com.quorvel.ad.AdsManager")
SDK_JAVA_CLASS(ShareHelper, "com.quorvel.game.helper.ShareHelper")
SDK_JAVA_CLASS(PayManagerTemplate, "com.quorvel.ad.PayManagerTemplate")
#undef SDK_JAVA_CLASS

}  // namespace sdk
