// Small operations on scene objects and a few value conversions shared by the framework.
//
//   auto panel = gf::Utils::NewSceneObject(canvas, "Panel");      // local pose reset, layer of
//   canvas gf::Utils::SetParent(canvas, item, true); gf::ExtensionMethods::SetVisible(panel.get(),
//   false);        // active, scale 0 float v = gf::Utils::Float(0.135); // 0.14 (half to even)
//   gf::Utils::LogForMat("{0} of {1}", {"3", "5"});               // tag GFDefault
//
// Absent objects (nullptr) are accepted everywhere and change nothing. Draws use the one
// generator of RandomHelper. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/kernel/core/scene_utils.h"

namespace eng {
class TemplateAsset;
}

namespace gf {

namespace Utils {

// An empty object named `name` (when not empty), attached with SetParent(parent, it, true);
// without a parent it stands at the top of the active scene.
eng::Ref<eng::Object> NewSceneObject(eng::Object* parent, std::string_view name);
// A copy of the template, attached under parent with SetParent(parent, copy, true).
eng::Ref<eng::Object> AddChildByGUI(eng::Object* parent, eng::Object& original);
eng::Ref<eng::Object> AddChildByGUI(eng::Object* parent, const eng::TemplateAsset& asset);
// Moves child under parent keeping its local values; with reset also zero local position,
// no rotation, scale one and the parent's layer. Nothing unless both exist.
void SetParent(eng::Object* parent, eng::Object* child, bool reset);
// Destroys every child, last first.
void ClearChild(eng::Object* object);
// The descendant at the slash-separated name path.
eng::Object* Child(eng::Object* object, std::string_view path);
// The sibling with that name (the parent's child); nullptr for a top-level object.
eng::Object* Peer(eng::Object* object, std::string_view name);

// Whether the first touch lies over a UI element (a graphic the event system's raycasts hit);
// false without a touch or without an event system.
bool IsClickOnUI();
// Kept for the asset loaders, which call it on every loaded template: does nothing.
void ResetShader(eng::Object* object);

// The general conversion: numbers rounded half to even, texts read in the "en-US" form as
// whole numbers; nullopt when the value does not convert (a fraction in a text, out of range).
std::optional<std::int32_t> Int(double value);
std::optional<std::int32_t> Int(std::string_view text);
std::optional<std::int64_t> Long(double value);
std::optional<std::int64_t> Long(std::string_view text);
// To a float, then rounded to two decimals, half to even.
float Float(double value);
std::optional<float> Float(std::string_view text);

// Uniform in [min, max], both ends included.
float Random(float min, float max);
// Uniform in [min, max), max excluded (min when the range is empty).
int Random(int min, int max);
// A value of [min, max) not in `excluded`, drawn again while it is; nullopt when the range
// holds no such value.
std::optional<int> RandomId(int min, int max, const std::vector<int>* excluded = nullptr);
// The part after the last "_", or the whole text.
std::string Uid(std::string_view text);
// "{0}" ... filled from the texts, written under the tag GFDefault. A format that asks for a
// missing argument is logged as an error instead.
void LogForMat(std::string_view format, const std::vector<std::string>& args);

}  // namespace Utils

namespace ExtensionMethods {
// World position zero, no local rotation, local scale one.
void ResetTransformation(eng::Object* object);
// Activates the object when inactive, then local scale one (visible) or zero.
void SetVisible(eng::Object* object, bool visible);
// False when the squared length of the local scale is below 1e-10.
bool IsVisible(const eng::Object* object);
}  // namespace ExtensionMethods

namespace EngineExtension {
// The object's layer and every descendant's, inactive ones included; an absent object is
// logged as an error.
void SetLayerRecursively(eng::Object* object, int layer);
}  // namespace EngineExtension

namespace GlobalEngineAPI {
void Destroy(eng::Object* object);
// After `delay` seconds of scaled time.
void Destroy(eng::Object* object, float delay);
}  // namespace GlobalEngineAPI

}  // namespace gf
