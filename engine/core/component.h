// Components: behaviour and data owned by a scene object, living through the object lifecycle.
//
// Hook order, fixed: awake (at add, or at first activation when added to an inactive object)
// -> onEnable -> start (once, before the first update) -> update / lateUpdate / fixedUpdate
// -> onDisable -> onDestroy. onFocus, onPause and onQuit reach every live component.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class Object;
class Transform;
class World;
class Fields;
class Component;
void destroy(Component* component);

// Frame phases a component takes part in; the loop visits only components listed for a phase.
enum PhaseBits : unsigned { kPhaseUpdate = 1, kPhaseLateUpdate = 2, kPhaseFixedUpdate = 4, kAllPhases = 7 };

// Kinds the frame's passes look up on every node. A class that owns a kind declares
//   static constexpr std::uint32_t kKind = kKindGraphic; using KindType = Graphic;
// and marks itself in its constructor, so Object::get finds it without a dynamic cast.
enum KindBits : std::uint32_t {
    kKindRect = 1u << 0,
    kKindCanvas = 1u << 1,
    kKindCanvasGroup = 1u << 2,
    kKindGraphic = 1u << 3,
    kKindMask = 1u << 4,
    kKindRectClip = 1u << 5,
    kKindRaycaster = 1u << 6,
    kKindLayoutGroup = 1u << 7,
    kKindAspectFitter = 1u << 8,
    kKindSizeFitter = 1u << 9,
};

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // The stable type name used by templates, logs and lookups. Set by ENG_COMPONENT.
    virtual std::string_view typeName() const = 0;
    // The per-frame hooks this type overrides (ENG_COMPONENT works it out; all by default).
    virtual unsigned framePhases() const { return kAllPhases; }

    // Authored fields, declared once: serves template reading, copying and validation.
    virtual void fields(Fields&) {}
    // Called after a template or copy filled the fields, before awake.
    virtual void afterFields() {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    std::uint64_t id() const { return id_; }
    std::shared_ptr<Component> shared() { return shared_from_this(); }
    // The KindBits this component is.
    std::uint32_t kinds() const { return kinds_; }

    // Messages by name: a handler taking one string (or none, when arg is empty).
    using MessageHandler = std::function<void(const std::string&)>;
    void onMessage(std::string name, MessageHandler handler);
    bool hasMessage(std::string_view name) const;
    bool receive(std::string_view name, const std::string& arg);

    // Routines hosted by this component; they end when the object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onFocus(bool /*focused*/) {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}
    // Just before onEnable and onDisable: engine registries keep their sets here, so a
    // subclass's own hooks need not call up.
    virtual void enableChanged(bool /*enabled*/) {}
    // Constructors of kind-owning classes call it.
    void addKind(std::uint32_t kind) { kinds_ |= kind; }

private:
    friend class Object;
    friend class World;
    friend class TemplateBuilder;
    friend void destroy(Component*);
    // onEnable/onDisable with the world's phase lists kept in step.
    void runEnable();
    void runDisable();

    Object* object_ = nullptr;
    std::uint64_t id_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool destroyed_ = false;
    bool listed_ = false;        // in the world's phase lists
    bool pendingStart_ = false;  // in the world's start list
    World* lists_ = nullptr;     // the world whose lists hold it
    std::uint32_t kinds_ = 0;
    std::map<std::string, MessageHandler, std::less<>> messages_;
};

// True when a hook's member pointer names an override rather than Component's own.
template <class M>
constexpr bool overridesHook(M) {
    return !std::is_same_v<M, void (Component::*)()>;
}

// Declares typeName() and the frame phases of a component class.
#define ENG_COMPONENT(Type)                                                                   \
public:                                                                                       \
    static constexpr std::string_view kTypeName = #Type;                                      \
    std::string_view typeName() const override { return kTypeName; }                        \
    unsigned framePhases() const override {                                                   \
        using Self = std::remove_cvref_t<decltype(*this)>;                                    \
        /* A subclass declared without the macro may override any hook. */                    \
        if (typeid(*this) != typeid(Self)) return ::eng::kAllPhases;                           \
        return (::eng::overridesHook(&Self::update) ? ::eng::kPhaseUpdate : 0u) |             \
               (::eng::overridesHook(&Self::lateUpdate) ? ::eng::kPhaseLateUpdate : 0u) |     \
               (::eng::overridesHook(&Self::fixedUpdate) ? ::eng::kPhaseFixedUpdate : 0u);    \
    }                                                                                         \
                                                                                              \
private:

}  // namespace eng
