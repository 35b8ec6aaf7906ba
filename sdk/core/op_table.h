// The SDK operations are declared once, in lists (app_info_ops.h, sdk_tool_ops.h,
// isdk_ops.h), and these macros turn one list into the alternative SDK's virtual operations,
// a manager's dispatching operations and its native bridge's calls. One list entry:
//
//   X(Kind, Result, Name, (Type a, Type b), (a, b), Helper, "javaMethod", Log)
//
// Kind  N   dispatched by the three-way rule, native call on Helper   (body generated)
//       NC  as N, but the manager writes its own body around Dispatch  (bridge generated)
//       A   alternative SDK only: the default on the native path       (body generated)
//       AC  as A, the manager writes its own body around DispatchAltOnly
// Log   LOG: the bridge writes its "调用安卓..." line; QUIET: it does not.
// Signature-only lists (families whose managers and bridges live elsewhere) use
//   S(Result, Name, (Type a, Type b), (a, b))
#pragma once

#include <tuple>

// The alternative SDK's default body: nothing happens, the result type's default comes back.
#define SDK_ISDK_SIG(R, Name, PARAMS, ARGS) \
    virtual R Name PARAMS {                 \
        (void)std::forward_as_tuple ARGS;   \
        return R();                         \
    }
#define SDK_ISDK_OP(Kind, R, Name, PARAMS, ARGS, ...) SDK_ISDK_SIG(R, Name, PARAMS, ARGS)

// A manager's declaration of every entry.
#define SDK_MANAGER_DECL(Kind, R, Name, PARAMS, ...) R Name PARAMS;

// A manager's generated definitions, for the kinds that have one.
#define SDK_MANAGER_DEF(Manager, Bridge, Kind, R, Name, PARAMS, ARGS, ...) \
    SDK_MANAGER_DEF_##Kind(Manager, Bridge, R, Name, PARAMS, ARGS)
#define SDK_MANAGER_DEF_N(Manager, Bridge, R, Name, PARAMS, ARGS)                  \
    R Manager::Name PARAMS {                                                       \
        return ::sdk::Dispatch<R>([&](::sdk::ISDK& alt) { return alt.Name ARGS; }, \
                                  [&] { return Bridge::Name ARGS; });              \
    }
#define SDK_MANAGER_DEF_A(Manager, Bridge, R, Name, PARAMS, ARGS)                          \
    R Manager::Name PARAMS {                                                               \
        return ::sdk::DispatchAltOnly<R>([&](::sdk::ISDK& alt) { return alt.Name ARGS; }); \
    }
#define SDK_MANAGER_DEF_NC(...)
#define SDK_MANAGER_DEF_AC(...)

// A bridge's declarations and definitions, for the kinds with a native call.
#define SDK_BRIDGE_DECL(Kind, R, Name, PARAMS, ...) SDK_BRIDGE_DECL_##Kind(R, Name, PARAMS)
#define SDK_BRIDGE_DECL_N(R, Name, PARAMS) static R Name PARAMS;
#define SDK_BRIDGE_DECL_NC(R, Name, PARAMS) static R Name PARAMS;
#define SDK_BRIDGE_DECL_A(...)
#define SDK_BRIDGE_DECL_AC(...)

#define SDK_BRIDGE_DEF(Bridge, Tag, Kind, R, Name, PARAMS, ARGS, Helper, Java, Log) \
    SDK_BRIDGE_DEF_##Kind(Bridge, Tag, R, Name, PARAMS, ARGS, Helper, Java, Log)
#define SDK_BRIDGE_DEF_N(Bridge, Tag, R, Name, PARAMS, ARGS, Helper, Java, Log)               \
    R Bridge::Name PARAMS {                                                                   \
        return ::sdk::CallAndroid<R>(::sdk::AndroidClass::Helper(), Java, #ARGS,              \
                                     ::sdk::BridgeLog::Log, Tag, std::forward_as_tuple ARGS); \
    }
#define SDK_BRIDGE_DEF_NC SDK_BRIDGE_DEF_N
#define SDK_BRIDGE_DEF_A(...)
#define SDK_BRIDGE_DEF_AC(...)
