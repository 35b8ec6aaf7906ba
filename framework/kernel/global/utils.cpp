/*
 * Helpers for scene objects, number conversion and random draws. New and copied objects pass
 * through Utils::SetParent, which does the null checks and the pose reset for them. Text
 * conversions accept a value only when the parser has consumed the whole trimmed text. Random
 * draws advance the one RandomHelper generator, so their order affects the results of its other
 * users.
 */
#include "framework/kernel/global/utils.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/ui/events.h"
#include "framework/data/clog.h"
#include "framework/kernel/global/random_helper.h"

namespace gf {
namespace {

// The result is a view into the caller's characters and must not outlive them. A text of blanks
// alone gives an empty view, which the parsers below turn into nullopt.
std::string_view trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class Int>
std::optional<Int> wholeNumber(std::string_view text) {
    text = trimmed(text);
    // std::from_chars does not accept a leading plus, so it is dropped here: " +12 " is read as
    // 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Int out{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Stopping before the end counts as failure: "12.5" stops at the point and "1,000" at the
    // comma, so both give nullopt instead of 12 and 1.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return out;
}

template <class Int>
std::optional<Int> rounded(double value) {
    // NaN would pass both range comparisons below, since each is false for it, and reach the
    // integer cast.
    if (!std::isfinite(value)) return std::nullopt;
    double even = std::nearbyint(value);  // the default rounding mode: half to even
    // The upper limit is minus the minimum, a power of two that double holds exactly; the 64-bit
    // maximum would round up to 2^63. The test runs after rounding: for 32 bits, 2147483647.4
    // becomes 2147483647 and passes, while 2147483647.5 becomes 2147483648 and is refused.
    if (even < double(std::numeric_limits<Int>::min()) ||
        even >= -double(std::numeric_limits<Int>::min()))
        return std::nullopt;
    return Int(even);
}

}  // namespace

namespace Utils {

eng::Ref<eng::Object> NewSceneObject(eng::Object* parent, std::string_view name) {
    auto object = eng::Object::create(name.empty() ? "New Game Object" : std::string(name));
    SetParent(parent, object.get(), true);
    return object;
}

eng::Ref<eng::Object> AddChildByGUI(eng::Object* parent, eng::Object& original) {
    auto copy = eng::instantiate(original);
    SetParent(parent, copy.get(), true);
    return copy;
}

eng::Ref<eng::Object> AddChildByGUI(eng::Object* parent, const eng::TemplateAsset& asset) {
    std::string error;
    auto copy = eng::instantiate(asset, eng::InstantiateOptions{}, &error);
    // A failed copy is logged, then falls through: SetParent ignores the null child and the caller
    // receives an empty reference.
    if (!copy) CLog::Error("AddChildByGUI: " + error);
    SetParent(parent, copy.get(), true);
    return copy;
}

void SetParent(eng::Object* parent, eng::Object* child, bool reset) {
    if (!parent || !child) return;
    child->setParent(parent, false);
    if (!reset) return;
    auto& t = child->transform();
    t.setLocalPosition({});
    t.setLocalRotation({});
    t.setLocalScale({1, 1, 1});
    // The layer is set on the child alone; its descendants keep theirs. SetLayerRecursively covers
    // a whole subtree.
    child->setLayer(parent->layer());
}

void ClearChild(eng::Object* object) {
    if (!object) return;
    // Counting down keeps the indexes still to visit valid even if a destroyed child leaves the
    // list at once. Three children are visited as 2, 1, 0, and the unsigned index never wraps
    // inside the body.
    for (std::size_t i = object->childCount(); i-- > 0;) eng::destroy(object->child(i));
}

eng::Object* Child(eng::Object* object, std::string_view path) {
    return object ? object->find(path) : nullptr;
}

eng::Object* Peer(eng::Object* object, std::string_view name) {
    // The search covers the parent's children, object included, so asking for its own name can
    // return object itself.
    return object && object->parent() ? object->parent()->findChild(name) : nullptr;
}

bool IsClickOnUI() {
    const eng::Input* in = eng::input();
    // The count is tested first because touch(0) is read below.
    if (!in || in->touchCount() == 0) return false;
    const eng::EventSystem* events = eng::EventSystem::current();
    return events && events->pointerOverUi(in->touch(0).fingerId);
}

void ResetShader(eng::Object*) {}

std::optional<std::int32_t> Int(double value) {
    return rounded<std::int32_t>(value);
}
std::optional<std::int32_t> Int(std::string_view text) {
    return wholeNumber<std::int32_t>(text);
}
std::optional<std::int64_t> Long(double value) {
    return rounded<std::int64_t>(value);
}
std::optional<std::int64_t> Long(std::string_view text) {
    return wholeNumber<std::int64_t>(text);
}

// Narrowing comes first, so the rounding sees the float's value. 0.125 becomes 12.5, then 12,
// giving 0.12; 0.375 becomes 37.5, then 38, giving 0.38.
float Float(double value) {
    double narrowed = float(value);
    return float(std::nearbyint(narrowed * 100) / 100);
}

std::optional<float> Float(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return Float(value);
}

float Random(float min, float max) {
    auto& g = RandomHelper::Generator();
    double unit = double(g() - g.min()) / double(g.max() - g.min());  // [0, 1], both ends
    // The difference is taken in double, so that far-apart bounds do not overflow float.
    return float(min + (double(max) - min) * unit);
}

int Random(int min, int max) {
    // The upper bound passed on is max - 1, so Random(0, 3) asks for 0 to 2. The subtraction
    // cannot overflow, because max is above min on that branch.
    return max <= min ? min : RandomHelper::Random(min, max - 1);
}

std::optional<int> RandomId(int min, int max, const std::vector<int>* excluded) {
    auto taken = [&](int v) {
        return excluded && std::find(excluded->begin(), excluded->end(), v) != excluded->end();
    };
    // Without this scan the redraw loop below would never end on a fully excluded range. For [1,
    // 4) without 1 and 3, it stops at 2 and the loop then draws until 2 comes up. An empty range
    // skips the scan and gives nullopt.
    bool anyFree = false;
    for (int v = min; v < max && !anyFree; ++v) anyFree = !taken(v);
    if (!anyFree) return std::nullopt;
    int id = Random(min, max);
    while (taken(id)) id = Random(min, max);
    return id;
}

std::string Uid(std::string_view text) {
    auto cut = text.rfind('_');
    // "card_12_7" gives "7", and a text ending in "_" gives an empty string.
    return std::string(cut == std::string_view::npos ? text : text.substr(cut + 1));
}

void LogForMat(std::string_view format, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // Arguments are added one by one because their number is known only at run time.
    for (const auto& a : args) store.push_back(a);
    try {
        CLog::Log(LogTAG::GFDefault, fmt::vformat(format, store));
    } catch (const fmt::format_error& e) {
        CLog::Error("LogForMat: \"", format, "\": ", e.what());
    }
}

}  // namespace Utils

namespace ExtensionMethods {

void ResetTransformation(eng::Object* object) {
    if (!object) return;
    auto& t = object->transform();
    // This sets the world position, unlike SetParent's reset: under an unrotated, unscaled parent
    // at x = 5, the local x becomes -5.
    t.setPosition({});
    t.setLocalRotation({});
    t.setLocalScale({1, 1, 1});
}

void SetVisible(eng::Object* object, bool visible) {
    if (!object) return;
    // Hiding also activates the object: visibility is carried by the scale alone, and any earlier
    // local scale is overwritten.
    if (!object->activeSelf()) object->setActive(true);
    float s = visible ? 1.f : 0.f;
    object->transform().setLocalScale({s, s, s});
}

bool IsVisible(const eng::Object* object) {
    if (!object) return false;
    auto s = object->transform().localScale();
    // Only the object's own scale counts, not its active flag or its parents. A uniform scale of
    // 0.00001 sums to 3e-10 and is visible; 0.000005 sums to 7.5e-11 and is not.
    return s.x * s.x + s.y * s.y + s.z * s.z >= 1e-10f;
}

}  // namespace ExtensionMethods

namespace EngineExtension {

void SetLayerRecursively(eng::Object* object, int layer) {
    if (!object) {
        CLog::Error("SetLayerRecursively: no object");
        return;
    }
    object->setLayerRecursively(layer);
}

}  // namespace EngineExtension

namespace GlobalEngineAPI {

void Destroy(eng::Object* object) {
    if (object) eng::destroy(object);
}

void Destroy(eng::Object* object, float delay) {
    if (object) eng::destroyAfter(object, delay);
}

}  // namespace GlobalEngineAPI

}  // namespace gf
