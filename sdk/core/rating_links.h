// What the account manager's rating gate needs of the rating services (sdk/services/rating):
// the window, the rewarded-rating procedure and the built-in resources. The services set the
// hooks when they are linked; unset hooks open nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/template.h"
#include "framework/kernel/core/resource_collection.h"

namespace sdk {

// The game's rewarded rating (IDriveEvaluateProcedure of the rating services derives it).
class DriveEvaluateLink {
public:
    virtual ~DriveEvaluateLink() = default;
    virtual void StartDriveEvaluate(const std::string& version) = 0;
    virtual void OnDriveStarChosen(int stars) = 0;
};

struct RatingHooks {
    // Opens the rating window with the version text, a window template (or none) and the
    // close callback.
    std::function<void(const std::string& version, std::shared_ptr<eng::TemplateAsset> window,
                       std::function<void()> onClose)>
        openWindow;
    // A built-in template by name, or none.
    std::function<std::shared_ptr<eng::TemplateAsset>(const std::string& name)> loadBuiltin;
    // The built-in record "ResourceCollection"; none when absent; throws on a broken record.
    std::function<std::optional<gf::ResourceCollection>()> resourceCollection;
};

}  // namespace sdk
