#include "sdk/core/sdk_tool_manager.h"

namespace sdk {

eng::Task<bool> SDKToolManager::IsCanShowGM() {
    // A release package answers false until the intranet and online checks are wired.
    co_return IsDebugVer;
}

}  // namespace sdk
