// One call into the native SDK through the engine's bridge, with the bridge's log line:
//   with a result:    "调用安卓" + method + ":: " + args + " 返回值为：[" + result + "]"
//   without a result: "调用安卓" + method + ": " + args
// where args is each argument as name[value], nothing between two. Values of secret
// arguments (framework/data/secret_mask.h) are written "***".
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/bridge/bridge.h"
#include "framework/data/clog.h"
#include "sdk/core/android_class.h"
#include "sdk/core/value_text.h"

namespace sdk {

enum class BridgeLog { LOG, QUIET };

// argNames: the argument list as written, "(a, b)".
std::string BridgeLine(std::string_view method, std::string_view argNames,
                       const std::vector<std::string>& values, const OptString* result);

template <class R, class... A>
R CallAndroid(const std::string& javaClass, std::string_view method, std::string_view argNames,
              BridgeLog log, gf::LogTAG tag, std::tuple<A&...> args) {
    auto call = [&] {
        return std::apply(
            [&](auto&... a) {
                return eng::bridge::CallStatic<R>(javaClass, std::string(method), a...);
            },
            args);
    };
    auto texts = [&] {
        return std::apply([](auto&... a) { return std::vector<std::string>{ValueText(a)...}; },
                          args);
    };
    if constexpr (std::is_void_v<R>) {
        call();
        if (log == BridgeLog::LOG)
            gf::CLog::Log(tag, BridgeLine(method, argNames, texts(), nullptr));
    } else {
        R result = call();
        if (log == BridgeLog::LOG) {
            OptString text = ValueText(result);
            gf::CLog::Log(tag, BridgeLine(method, argNames, texts(), &text));
        }
        return result;
    }
}

}  // namespace sdk
