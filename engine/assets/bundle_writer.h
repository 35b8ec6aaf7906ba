// Writes the bundle container that Bundle reads (layout in bundle.h). Used by the content
// packer, by tests and benchmarks. The output is byte-for-byte reproducible for the same input.
//
//   eng::BundleWriter w("uiatlas/common.spriteatlas.bundle");
//   w.add("Common", "atlas", atlasJsonBytes);       // first asset = main asset
//   w.add("Common.page0", "texture", pngBytes);
//   w.add("btn_ok", "sprite", {}, {{"atlas", "Common"}});
//   std::string error;
//   auto bytes = w.finish(error);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class BundleWriter {
public:
    explicit BundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}

    // Empty bytes: an index entry without data (an atlas sprite).
    void add(std::string name, std::string kind, std::vector<std::uint8_t> bytes,
             nlohmann::json meta = nlohmann::json::object());
    void add(std::string name, std::string kind, const std::string& text,
             nlohmann::json meta = nlohmann::json::object());
    std::size_t size() const { return assets_.size(); }

    std::optional<std::vector<std::uint8_t>> finish(std::string& error) const;

private:
    struct Item {
        std::string name, kind;
        std::vector<std::uint8_t> bytes;
        nlohmann::json meta;
    };
    std::string name_;
    std::vector<Item> assets_;
};

}  // namespace eng
