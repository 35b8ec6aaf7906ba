// The Java helper classes of the native SDK, by getter. While
// QEVSDKManager::useCommonGameActHelper is set (the default) every getter gives the common
// class "com.common.game.GameActHelper".
#pragma once

#include <string>

namespace sdk {

class AndroidClass {
public:
    static const std::string& GameCommonActHelper_javaClass();
    static const std::string& GameActHelper();
    static const std::string& BaseActivityHelper();
    static const std::string& UserAppHelper();
    static const std::string& AdsManagerTemplate();
    static const std::string& Cocos2dxAdsViewHelper();
    static const std::string& FeedAdsGameHelper();
    static const std::string& AdsManager();
    static const std::string& ShareHelper();
    static const std::string& PayManagerTemplate();
};

}  // namespace sdk
