// Generic operations on scene objects and components shared by the framework and the game.
//
//   auto& agent = gf::Helper::CreateHelper<DownloadAgent>();      // object "DownloadAgent"
//   auto& mask = gf::EngineExtension::GetOrAddComponent<Mask>(*object);
//   Canvas* canvas = gf::Utils::FindInParents<Canvas>(button);    // self first, then ancestors
//   Card* copy = gf::GlobalEngineAPI::Instantiate(templateCard, position, rotation);
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "framework/kernel/core/type_name.h"

namespace gf {

namespace Helper {
// A new empty top-level object named after T's class (without namespace) carrying a T.
template <class T>
T& CreateHelper() {
    auto object = eng::Object::create(std::string(ShortTypeName(TypeName<T>())));
    return object->template add<T>();
}
}  // namespace Helper

namespace EngineExtension {
template <class T>
T& GetOrAddComponent(eng::Object& object) {
    return object.getOrAdd<T>();
}
}  // namespace EngineExtension

namespace Utils {
// The T of the object itself, else of its nearest ancestor; nullptr for no object or none.
template <class T>
T* FindInParents(const eng::Object* object) {
    return object ? object->getInParent<T>(true) : nullptr;
}
}  // namespace Utils

namespace GlobalEngineAPI {
// A copy of the object holding the component, answering the copy's component of type T.
template <class T>
T* Instantiate(T& original, const eng::InstantiateOptions& options = {}) {
    eng::Ref<eng::Object> copy = eng::instantiate(original.object(), options);
    return copy ? copy->template get<T>() : nullptr;
}
template <class T>
T* Instantiate(T& original, const eng::Vec3& position, const eng::Quat& rotation) {
    return Instantiate(original,
                       eng::InstantiateOptions{.position = position, .rotation = rotation});
}
inline eng::Ref<eng::Object> Instantiate(eng::Object& original,
                                         const eng::InstantiateOptions& options = {}) {
    return eng::instantiate(original, options);
}
inline eng::Ref<eng::Object> Instantiate(eng::Object& original, const eng::Vec3& position,
                                         const eng::Quat& rotation) {
    return eng::instantiate(original,
                            eng::InstantiateOptions{.position = position, .rotation = rotation});
}
}  // namespace GlobalEngineAPI

}  // namespace gf
