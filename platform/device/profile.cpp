/*
 * Builds the device profile by merging a file over the built-in defaults and checking the result
 * against those same defaults. The check walks both trees together and stops at the first
 * mismatch, whose path goes into the error. A file is taken whole or not at all.
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/json_read.h"

#include "platform/device/default_profile.h"
#include "platform/device/device.h"

namespace plat {

namespace {

using nlohmann::json;

// Delays and durations the simulated device waits, in seconds.
constexpr double kMaxSeconds = 3600;

const char* kindName(const json& j) {
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_boolean()) return "true or false";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

// Integers and fractions are separate JSON types but one kind here, so 5 is accepted where the
// default is 0.5.
bool sameKind(const json& a, const json& b) {
    return (a.is_number() && b.is_number()) || a.type() == b.type();
}

// Every member the default profile has is there with the same kind (list elements like the
// default's first one), and every duration is a number of seconds in range; false names the
// first member that is not.
bool sameShape(const json& model, const json& value, const std::string& path, std::string& where) {
    if (!sameKind(model, value)) {
        where = (path.empty() ? "the profile" : path) + ": expected " + kindName(model) +
                ", found " + kindName(value);
        return false;
    }
    if (value.is_number()) {
        double d = value.get<double>();
        // The member's name decides: one ending in "Seconds" must lie from 0 to 3600, so 3600
        // passes and 3601 or -1 does not.
        bool seconds = path.ends_with("Seconds");
        if (!std::isfinite(d) || (seconds && (d < 0 || d > kMaxSeconds))) {
            where = path + ": expected " +
                    (seconds ? "seconds from 0 to " + std::to_string(int(kMaxSeconds))
                             : std::string("a finite number"));
            return false;
        }
        // The other way round from sameKind's leniency: where the default is 2, even 2.0 is
        // refused. Durations are exempt and may have fractions.
        if (!seconds && model.is_number_integer() && !value.is_number_integer()) {
            where = path + ": expected an integer";
            return false;
        }
    }
    if (path == "tools.redeemCodes") {
        // Redeem codes are checked against this fixed pattern, so the check does not depend on the
        // default list having an element. Members may be left out, but those present must have the
        // right kind.
        static const json code = {{"id", 0}, {"name", ""}, {"code", ""}, {"rewardType", 0}};
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string at = path + "[" + std::to_string(i) + "]";
            if (!value[i].is_object()) {
                where = at + ": expected an object";
                return false;
            }
            for (auto& [key, m] : code.items())
                if (auto it = value[i].find(key);
                    it != value[i].end() && !sameShape(m, *it, at + "." + key, where))
                    return false;
        }
    }
    // Only the default's members are looked up, so extra ones in the file pass unnoticed.
    if (model.is_object()) {
        for (auto& [key, m] : model.items()) {
            std::string at = path.empty() ? key : path + "." + key;
            auto it = value.find(key);
            // A merge patch deletes a member that the file sets to null, and this is where such a
            // deletion shows up.
            if (it == value.end()) {
                where = at + ": missing";
                return false;
            }
            if (!sameShape(m, *it, at, where)) return false;
        }
    }
    // An empty default list gives no element to compare with, so its elements go unchecked here.
    if (model.is_array() && !model.empty()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!sameShape(model[0], value[i], path + "[" + std::to_string(i) + "]", where))
                return false;
    }
    return true;
}

}  // namespace

nlohmann::json Device::defaultProfile() {
    return nlohmann::json::parse(kDefaultProfile);
}

nlohmann::json Device::loadProfile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read device profile " + file.string();
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto parsed = eng::parseJson(text.str(), why);
    // The patch must be an object, because merging any other value would replace the whole
    // profile.
    if (!parsed || !parsed->is_object()) {
        error = "device profile " + file.string() + " is not a JSON object" +
                (why.empty() ? "" : " (" + why + ")");
        return {};
    }
    const json& patch = *parsed;
    nlohmann::json profile = defaultProfile();
    profile.merge_patch(patch);
    std::string where;
    // Checks the merged profile, not the file, so a file may name just a few members.
    if (!sameShape(defaultProfile(), profile, "", where)) {
        error = "device profile " + file.string() + ": " + where;
        return {};
    }
    return profile;
}

}  // namespace plat
