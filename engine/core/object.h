// Scene objects: a named node in the scene tree with a transform and owned components.
//
//   auto root = eng::Object::create("Panel");
//   auto& img = root->add<Image>();
//   root->setActive(false);
//   eng::destroy(root.get());           // deferred to the end of the frame
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

class Object : public std::enable_shared_from_this<Object> {
public:
    // A new active object at the top of the active scene, or under parent.
    static Ref<Object> create(std::string name, Object* parent = nullptr);
    // A new object not yet in any scene; nothing runs until it is attached.
    static std::shared_ptr<Object> createDetached(std::string name);

    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t id() const { return id_; }
    std::shared_ptr<Object> shared() { return shared_from_this(); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return live_; }
    void setActive(bool active);

    int layer() const { return layer_; }
    // A layer decides which cameras draw the object: a change raises the draw version.
    void setLayer(int layer);
    void setLayerRecursively(int layer);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    Object* root();
    Scene* scene() const;
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    // Moves under parent (nullptr: top of the scene it is in); keepWorld keeps the world pose.
    void setParent(Object* parent, bool keepWorld = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(-1); }
    bool isChildOf(const Object* ancestor) const;

    // Direct child by name, or a descendant by "a/b/c".
    Object* findChild(std::string_view name) const;
    Object* find(std::string_view path) const;
    // Path from the root, "Root/Panel/Button".
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addShared(std::shared_ptr<Component> c) { return attach(std::move(c)); }
    template <class T>
    T* get() const {
        if constexpr (ownsKind<T>()) {
            if (!(kinds_ & T::kKind)) return nullptr;
            for (auto& c : components_)
                if (!c->destroyed() && (c->kinds() & T::kKind)) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (!c->destroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Whether T declares a kind of its own (subclasses share their base's, so they do not).
    template <class T>
    static constexpr bool ownsKind() {
        if constexpr (requires {
                          typename T::KindType;
                          T::kKind;
                      })
            return std::is_same_v<typename T::KindType, T>;
        else
            return false;
    }
    // The KindBits of the components ever attached (a component gone leaves its bit).
    std::uint32_t kinds() const { return kinds_; }
    template <class T>
    T& getOrAdd() {
        if (T* t = get<T>()) return *t;
        return add<T>();
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        if constexpr (ownsKind<T>()) {
            if (!(kinds_ & T::kKind)) return out;
            for (auto& c : components_)
                if (!c->destroyed() && (c->kinds() & T::kKind))
                    out.push_back(static_cast<T*>(c.get()));
        } else {
            for (auto& c : components_)
                if (!c->destroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Self first, then descendants in hierarchy order.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const Object& o) {
            if (!found) found = o.get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const Object& o) {
            for (T* t : o.getAll<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    T* getInParent(bool includeInactive = true) const {
        for (const Object* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    Component* getByTypeName(std::string_view typeName) const;

    // Sends a named message to whichever component declares it; false when none does.
    bool sendMessage(std::string_view method, const std::string& arg = {});

    bool destroyed() const { return destroyed_; }
    // Keeps this top-level object (and its subtree) across single scene loads.
    void keepAcrossLoads();

    // Walks self and descendants in hierarchy order while fn returns true.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(*this)) return false;
        for (auto& c : children_)
            if (!c->destroyed() && !c->visit(includeInactive, fn)) return false;
        return true;
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class TemplateBuilder;
    friend void destroy(Component*);
    friend void destroy(Object*);

    Component& attach(std::shared_ptr<Component> c);
    void detachFromParent();
    // Recomputes the live state of the subtree and runs awake/enable/disable hooks on change.
    void refresh(bool parentLive);
    void markDestroyed();

    std::string name_;
    std::uint64_t id_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool live_ = false;  // in a scene and active in hierarchy: hooks have run
    int layer_ = 0;
    std::string tag_ = "Default";
    Transform transform_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on top-level objects
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::uint32_t kinds_ = 0;
};

// Deferred to the end of the frame; handles read empty at once. destroyAfter waits scaled seconds.
void destroy(Object* object);
void destroy(Component* component);
void destroyAfter(Object* object, float seconds);
// Runs the disable and destroy hooks and frees now.
void destroyNow(Object* object);

template <class T>
T* Component::getComponent() const {
    return object_->get<T>();
}

}  // namespace eng
