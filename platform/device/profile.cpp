#include <fstream>

#include "platform/device/default_profile.h"
#include "platform/device/device.h"

namespace plat {

nlohmann::json Device::defaultProfile() {
    return nlohmann::json::parse(kDefaultProfile);
}

nlohmann::json Device::loadProfile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read device profile " + file.string();
        return {};
    }
    nlohmann::json patch = nlohmann::json::parse(in, nullptr, false);
    if (patch.is_discarded() || !patch.is_object()) {
        error = "device profile " + file.string() + " is not a JSON object";
        return {};
    }
    nlohmann::json profile = defaultProfile();
    profile.merge_patch(patch);
    return profile;
}

}  // namespace plat
