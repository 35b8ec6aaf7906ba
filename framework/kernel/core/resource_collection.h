// The settings record "ResourceCollection" of the application's built-in resources: the server
// domain group and the templates of the rating prompt and the logout window.
#pragma once

#include <memory>

#include "engine/core/template.h"

namespace gf {

enum class DomainGroup { None, A, B, C, D, E };

struct ResourceCollection {
    DomainGroup domainGroup = DomainGroup::A;
    std::shared_ptr<eng::TemplateAsset> Evaluate;
    std::shared_ptr<eng::TemplateAsset> LoginoutUIV;  // portrait
    std::shared_ptr<eng::TemplateAsset> LoginoutUIH;  // landscape
};

}  // namespace gf
