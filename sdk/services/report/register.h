// The component types of the SDK reports, for the SDK root's managers and for templates.
#pragma once

#include "engine/core/registry.h"

namespace sdk {

void RegisterReportComponents(eng::ComponentRegistry& registry);

}  // namespace sdk
