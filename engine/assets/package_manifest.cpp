/*
 * Turns manifest text into a table of bundles and asset locations, and back into text. Parsing
 * reads the bundles first and the assets after them, because each asset must name a bundle already
 * in the table. A lookup by location goes through the lower-cased asset map to a bundle name, and
 * from there to the bundle entry. Bundle names themselves are compared exactly, case included.
 */
#include "engine/assets/package_manifest.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace eng::pkg {

// Changes only the letters A to Z and leaves other bytes alone, so UTF-8 text stays intact and the
// result does not depend on the locale.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// True when the two lists share at least one tag, compared exactly. An empty list on either side
// gives false.
bool PackageBundle::hasTag(const std::vector<std::string>& any) const {
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) {
        return std::find(any.begin(), any.end(), t) != any.end();
    });
}

namespace {

// Copies a string member of j into out. A missing optional key succeeds and leaves out as it was,
// but a key holding another type fails even when it is optional.
bool text(const nlohmann::json& j, const char* key, std::string& out, std::string& error,
          bool required = true) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) error = std::string("missing \"") + key + "\"";
        return !required;
    }
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A file name inside the package folder: one plain segment.
bool plainFile(const std::string& f) {
    // "prefabs_card.prefab.pkg" passes, while "a/b.pkg", "..\b.pkg" and "/b.pkg" fail on their
    // separators.
    return !f.empty() && f != "." && f != ".." && f.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// All or nothing: the first bad entry sets error and returns nullopt, so a caller does not see a
// half-filled manifest.
std::optional<PackageManifest> PackageManifest::parse(std::string_view input, std::string& error) {
    if (input.size() > kMaxBytes) {
        error = "manifest larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    // The false argument turns off exceptions; malformed text comes back as a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(input, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "manifest is not a JSON object";
        return std::nullopt;
    }
    PackageManifest m;
    if (!text(j, "package", m.package, error) || !text(j, "version", m.version, error))
        return std::nullopt;
    auto bundles = j.find("bundles");
    if (bundles == j.end() || !bundles->is_array()) {
        error = "\"bundles\" is not a list";
        return std::nullopt;
    }
    for (const auto& b : *bundles) {
        PackageBundle pb;
        if (!b.is_object()) {
            error = "a bundle is not an object";
            return std::nullopt;
        }
        if (!text(b, "name", pb.name, error) || !text(b, "file", pb.file, error))
            return std::nullopt;
        if (!plainFile(pb.file)) {
            error = "bundle file '" + pb.file + "' is not a plain file name";
            return std::nullopt;
        }
        // A missing method counts as 0, Normal. A value such as 1.0 or "1" is refused because it
        // is not a JSON integer.
        const nlohmann::json method = b.value("method", nlohmann::json(0));
        if (!method.is_number_integer() || method.get<int>() < 0 || method.get<int>() > 3) {
            error = "bundle '" + pb.name + "' has no load method 0 to 3";
            return std::nullopt;
        }
        pb.method = static_cast<LoadMethod>(method.get<int>());
        // Size is optional and not an error: a missing, negative or non-numeric value leaves it at
        // 0.
        if (auto s = b.find("size"); s != b.end() && s->is_number_unsigned()) pb.size = *s;
        if (auto t = b.find("tags"); t != b.end()) {
            if (!t->is_array()) {
                error = "tags of '" + pb.name + "' are not a list";
                return std::nullopt;
            }
            for (const auto& tag : *t)
                if (tag.is_string()) pb.tags.push_back(tag.get<std::string>());
        }
        if (m.bundle(pb.name)) {
            error = "bundle '" + pb.name + "' listed twice";
            return std::nullopt;
        }
        m.addBundle(std::move(pb));
    }
    if (auto assets = j.find("assets"); assets != j.end()) {
        if (!assets->is_object()) {
            error = "\"assets\" is not an object";
            return std::nullopt;
        }
        for (const auto& [location, a] : assets->items()) {
            PackageAsset pa;
            if (!a.is_object() || !text(a, "bundle", pa.bundle, error) ||
                !text(a, "asset", pa.asset, error, false)) {
                // text() sets its own message when it fails, so an empty error here means the
                // entry was not an object.
                if (error.empty()) error = "asset '" + location + "' is not an object";
                return std::nullopt;
            }
            if (!m.bundle(pa.bundle)) {
                error = "asset '" + location + "' names an unlisted bundle '" + pa.bundle + "'";
                return std::nullopt;
            }
            m.addAsset(location, std::move(pa));
        }
    }
    return m;
}

// Writes the fields parse() reads, with the method as its number. Locations come out lower-cased,
// since that is how they are stored.
std::string PackageManifest::format() const {
    nlohmann::json j{{"package", package}, {"version", version}};
    j["bundles"] = nlohmann::json::array();
    for (const auto& b : bundles_)
        j["bundles"].push_back({{"name", b.name},
                                {"file", b.file},
                                {"method", static_cast<int>(b.method)},
                                {"size", b.size},
                                {"tags", b.tags}});
    j["assets"] = nlohmann::json::object();
    for (const auto& [location, a] : assets_)
        j["assets"][location] = {{"bundle", a.bundle}, {"asset", a.asset}};
    return j.dump(1);
}

// Does not check for duplicates; parse() does that before calling. Adding may move the stored
// entries, so pointers from bundle() or bundleOf() must not be kept across it.
void PackageManifest::addBundle(PackageBundle bundle) {
    bundles_.push_back(std::move(bundle));
}

void PackageManifest::addAsset(const std::string& location, PackageAsset asset) {
    // "UI/Card" and "ui/card" share one key, and the one added last replaces the other.
    assets_[lowerAscii(location)] = std::move(asset);
}

// Searches in list order and returns a pointer into this manifest, or null for an unknown name.
const PackageBundle* PackageManifest::bundle(std::string_view name) const {
    for (const auto& b : bundles_)
        if (b.name == name) return &b;
    return nullptr;
}

const PackageAsset* PackageManifest::asset(std::string_view location) const {
    auto it = assets_.find(lowerAscii(location));
    return it == assets_.end() ? nullptr : &it->second;
}

const PackageBundle* PackageManifest::bundleOf(std::string_view location) const {
    const PackageAsset* a = asset(location);
    return a ? bundle(a->bundle) : nullptr;
}

}  // namespace eng::pkg
