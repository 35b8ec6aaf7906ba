// The scene tree: loaded scenes, their root objects, and the persistent scene of objects
// kept across loads. Drives component hooks in creation order. Owned by the player.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }
    const std::string& path() const { return path_; }

private:
    friend class World;
    friend class Object;
    std::string name_;
    std::string path_;
    int handle_ = 0;
    bool loaded_ = true;
    std::vector<std::shared_ptr<Object>> roots_;
};

class World {
public:
    World();
    ~World();

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& createScene(std::string name, std::string path = {});
    void setActiveScene(Scene& scene);
    Scene* findScene(std::string_view name);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Destroys every object of the scene (hooks run) and removes it.
    void unloadScene(Scene& scene);

    // Objects.
    void addRoot(std::shared_ptr<Object> object, Scene* scene = nullptr);
    void moveToScene(Object& object, Scene& scene);
    Object* find(std::string_view nameOrPath);
    Object* findWithTag(std::string_view tag);
    std::vector<Object*> findAllWithTag(std::string_view tag);
    template <class T>
    T* findComponent(bool includeInactive = false) {
        T* found = nullptr;
        forEachRoot([&](Object& r) {
            if (!found) found = r.getInChildren<T>(includeInactive);
        });
        return found;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) {
        std::vector<T*> out;
        forEachRoot([&](Object& r) {
            for (T* t : r.getAllInChildren<T>(includeInactive)) out.push_back(t);
        });
        return out;
    }
    void forEachRoot(const std::function<void(Object&)>& fn);

    // Frame phases.
    void fixedUpdate();
    void update();
    void lateUpdate();
    void broadcastFocus(bool focused);
    void broadcastPause(bool paused);
    void broadcastQuit();
    void flushDestroys();
    // Destroys everything, persistent objects too (hooks run).
    void clear();

    // Internal: used by Object and Component.
    std::uint64_t nextObjectId() { return ++objectIds_; }
    // Never 0 and never given twice: keys for what is cached from a changing state (a view).
    std::uint64_t nextCacheKey() { return ++cacheKeys_; }
    void registerComponent(const std::shared_ptr<Component>& c);
    // Phase lists: a component enters the lists of the phases it overrides when enabled
    // (and the start list until it has started), and leaves them when disabled or freed.
    void enlist(Component& c);
    void delist(Component& c);
    void forget(Component& c);
    // Components listed for a phase (update, late update or fixed step), for tests.
    std::size_t listedFor(unsigned phaseBit) const;
    void queueDestroy(std::shared_ptr<Object> o);
    void queueDestroy(std::shared_ptr<Component> c);
    void queueDestroyAfter(std::shared_ptr<Object> o, double atScaledTime);
    void destroyObjectNow(Object& o);
    void destroyComponentNow(Component& c);
    std::size_t componentCount() const { return components_.size(); }
    std::size_t objectCount();
    // Raised by every change of parent, sibling order, scene or root list.
    std::uint64_t treeVersion() const { return treeVersion_; }
    void touchTree() { ++treeVersion_; }
    // Raised by every change of a rect transform's size inputs (anchors, pivot, size), and by
    // rect transforms coming and going: rects cached under an older value are stale.
    std::uint64_t rectVersion() const { return rectVersion_; }
    void touchRects() { ++rectVersion_; }
    // Raised by every change the engine sees that can alter what is drawn: a transform moved,
    // an object activated or deactivated, a component enabled or disabled, a graphic's mesh,
    // colour or material made stale. Equal values: none of those happened in between.
    std::uint64_t drawVersion() const { return drawVersion_; }
    void touchDraw() { ++drawVersion_; }

private:
    // Kept in creation order (ids rise with creation); freed slots stay as holes until the
    // pass over the list ends. While a pass runs, a component enabled that existed when it
    // began is still visited in it when it lies ahead; newer ones wait for the next pass.
    struct PhaseList {
        struct Slot {
            std::uint64_t id;
            Component* c;
        };
        std::vector<Slot> slots;
        std::size_t holes = 0;
        bool running = false;
        std::size_t cursor = 0, end = 0;
        std::uint64_t idLimit = 0;
        void insert(Component& c);
        void remove(const Component& c);
        void compact();
    };
    template <class Fn>
    void runList(PhaseList& list, Fn&& fn);
    template <class Fn>
    void forEachComponent(Fn&& fn);
    void teardown(Object& o);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    int sceneHandles_ = 0;
    std::uint64_t objectIds_ = 0;
    std::uint64_t cacheKeys_ = 0;
    std::vector<std::weak_ptr<Component>> components_;  // creation order
    std::vector<std::shared_ptr<Object>> destroyObjects_;
    std::vector<std::shared_ptr<Component>> destroyComponents_;
    struct Timed {
        std::weak_ptr<Object> object;
        double at;
    };
    std::vector<Timed> timedDestroys_;
    std::size_t deadComponents_ = 0;
    PhaseList update_, lateUpdate_, fixedUpdate_;
    std::vector<Component*> starting_;
    std::uint64_t treeVersion_ = 0;
    std::uint64_t rectVersion_ = 0;
    std::uint64_t drawVersion_ = 0;
};

}  // namespace eng
