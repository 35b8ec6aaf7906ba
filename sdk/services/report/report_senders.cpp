/*
 * Expands the one report table twice, first through the ReportAndroid bridge macro and then
 * through the ReportManager one, so both layers follow the same rows.
 */
#include "sdk/core/android_call.h"
#include "sdk/core/dispatch.h"
#include "sdk/services/report/report_android.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {

#define SDK_REPORT_BRIDGE_DEF(...) SDK_BRIDGE_DEF(ReportAndroid, gf::LogTAG::Report, __VA_ARGS__)
SDK_REPORT_OPS(SDK_REPORT_BRIDGE_DEF)
#undef SDK_REPORT_BRIDGE_DEF

#define SDK_REPORT_SENDER_DEF(...) SDK_MANAGER_DEF(ReportManager, ReportAndroid, __VA_ARGS__)
SDK_REPORT_OPS(SDK_REPORT_SENDER_DEF)
#undef SDK_REPORT_SENDER_DEF

}  // namespace sdk
