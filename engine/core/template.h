// Templates: object trees authored as JSON, instantiated as deep copies.
//
//   auto t = std::make_shared<eng::TemplateAsset>();          // usually from a content bundle
//   t->data = json; t->source = "UI/ConfirmUI.prefab";
//   std::string error;
//   eng::Ref<eng::Object> ui = eng::instantiate(*t, canvas, &error);   // "ConfirmUI(Clone)"
//   eng::Ref<eng::Object> copy = eng::instantiate(*ui);                 // live copy, refs re-pointed
//
// Format, per object: {"name", "active", "layer", "tag", "transform": {"position", "rotation"
// (euler degrees), "scale"}, "components": [{"type", "enabled", "fields": {...}}], "children": [...]}.
// Field values: JSON natives; vectors, rects and quaternions as arrays; colours "#RRGGBB[AA]"
// or [r,g,b,a]; object references as paths from the template root ("." the root, "" none);
// component references as that path or {"object": path, "type": name}; asset references as
// content paths resolved by the player's asset resolver.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

class TemplateAsset : public Asset {
public:
    static constexpr std::string_view kKind = "template";
    std::string_view kind() const override { return kKind; }
    nlohmann::json data;
    std::string source;  // the file it came from, for error messages
};

struct InstantiateOptions {
    Object* parent = nullptr;
    std::optional<Vec3> position;  // world position
    std::optional<Quat> rotation;  // world rotation
    std::string name;              // default: the original's name + "(Clone)"
    bool keepWorld = false;        // with a parent and no position: keep the original's world pose
};

// Builds the template's tree. On bad data returns empty and sets error (file, object path,
// field); nothing is left behind.
Ref<Object> instantiate(const TemplateAsset& asset, const InstantiateOptions& options = {}, std::string* error = nullptr);
Ref<Object> instantiate(const TemplateAsset& asset, Object* parent, std::string* error = nullptr);
// Deep copy of a live object and its subtree; references inside the copy point into the copy.
Ref<Object> instantiate(Object& original, const InstantiateOptions& options = {});
Ref<Object> instantiate(Object& original, Object* parent);

// Builds a detached tree (no hooks run until it joins a scene). Used by scenes and pools.
std::shared_ptr<Object> buildTemplate(const nlohmann::json& data, const std::string& source, std::string& error);

// Every error of the data, without keeping anything (the content packer's check).
std::vector<std::string> validateTemplate(const nlohmann::json& data, const std::string& source,
                                          const ComponentRegistry& registry);

// Writes a live tree in the template format.
nlohmann::json toJson(Object& root);

// Colour text "#RRGGBB" / "#RRGGBBAA"; false when malformed.
bool parseColor(std::string_view text, Color& out);

}  // namespace eng
