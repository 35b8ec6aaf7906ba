// ReportAndroid: the native end of the report senders. Each operation calls one static Java
// method (report_ops.h names it) and returns at once; only onEventHomeApp writes a line.
#pragma once

#include "sdk/services/report/report_ops.h"

namespace sdk {

class ReportAndroid {
public:
    SDK_REPORT_OPS(SDK_BRIDGE_DECL)
};

}  // namespace sdk
