/*
 * Adds ReportManager to the component registry that the caller passes in.
 */
#include "sdk/services/report/register.h"

#include "sdk/services/report/report_manager.h"

namespace sdk {

void RegisterReportComponents(eng::ComponentRegistry& registry) {
    registry.add<ReportManager>();
}

}  // namespace sdk
