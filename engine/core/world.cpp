/*
 * Keeps the scene list and runs component hooks frame by frame. Components come in through enlist,
 * which queues them for start and files them by id in a list for each phase they take part in.
 * update() starts the queued ones before running its list; the phase passes skip whatever has not
 * started. Destruction is queued for flushDestroys or done at once by the methods ending in Now.
 * Hooks can enable or disable components in mid pass, so phase lists leave holes and adjust their
 * cursor.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/enabled_set.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/shown.h"

namespace eng {

void touchShownDraw() {
    if (Player::hasCurrent()) world().touchDraw();
}

World::World() {
    persistent_ = &createScene("Persistent");
    active_ = &createScene("Untitled");
}

// A component held elsewhere can outlive the world. Clearing lists_ here, before the members are
// freed, keeps it from reaching back to a world that is gone.
World::~World() {
    for (PhaseList* l : {&update_, &lateUpdate_, &fixedUpdate_})
        for (auto& s : l->slots)
            if (s.c) s.c->lists_ = nullptr;
    for (Component* c : starting_)
        if (c) c->lists_ = nullptr;
}

Scene& World::createScene(std::string name, std::string path) {
    auto s = std::make_unique<Scene>(std::move(name));
    s->path_ = std::move(path);
    s->handle_ = ++sceneHandles_;
    ++treeVersion_;
    scenes_.push_back(std::move(s));
    return *scenes_.back();
}

void World::setActiveScene(Scene& scene) {
    active_ = &scene;
}

Scene* World::findScene(std::string_view name) {
    for (auto& s : scenes_)
        if (s->name_ == name && s.get() != persistent_) return s.get();
    return nullptr;
}

void World::unloadScene(Scene& scene) {
    if (&scene == persistent_) return;
    auto roots = scene.roots_;
    for (auto& r : roots) destroyObjectNow(*r);
    scene.loaded_ = false;
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    bool wasActive = active_ == &scene;
    ++treeVersion_;
    if (it != scenes_.end()) scenes_.erase(it);
    if (wasActive) {
        active_ = nullptr;
        // No break, so the last scene in the list, the newest one left, becomes active. With only
        // the persistent scene left a fresh one is made, so active_ is not null afterwards.
        for (auto& s : scenes_)
            if (s.get() != persistent_) active_ = s.get();
        if (!active_) active_ = &createScene("Untitled");
    }
}

void World::addRoot(std::shared_ptr<Object> object, Scene* scene) {
    if (!scene) scene = active_;
    if (object->parent_ || object->scene_) object->detachFromParent();
    object->scene_ = scene;
    scene->roots_.push_back(object);
    ++treeVersion_;
    object->refresh(true);
}

void World::moveToScene(Object& object, Scene& scene) {
    if (object.parent_ || object.scene_ == &scene) return;
    auto self = object.shared();
    auto& list = object.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    object.scene_ = &scene;
    scene.roots_.push_back(self);
    ++treeVersion_;
}

void hierarchyPosition(const Object& o, std::vector<std::uint32_t>& out) {
    out.clear();
    appendHierarchyPosition(o, out);
}

// Appends the scene's index, then the sibling indices from the root down to o. They are gathered
// upwards and reversed from begin on, so earlier contents of out keep their order. Sibling index 1
// under a root with index 2 in scene 0 gathers 1, 2, 0 and yields 0, 2, 1. Compared element by
// element, a parent sorts before its children.
void appendHierarchyPosition(const Object& o, std::vector<std::uint32_t>& out) {
    const std::size_t begin = out.size();
    const Object* top = &o;
    for (const Object* p = &o; p; p = p->parent()) {
        out.push_back(static_cast<std::uint32_t>(p->siblingIndex()));
        top = p;
    }
    std::uint32_t sceneIndex = 0;
    const Scene* scene = top->scene();
    const auto& scenes = world().scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == scene) sceneIndex = static_cast<std::uint32_t>(i);
    out.push_back(sceneIndex);
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

// Each scene's roots are copied, so fn may add, move or destroy roots. The scene list is walked in
// place, so fn must not create or unload a scene.
void World::forEachRoot(const std::function<void(Object&)>& fn) {
    for (auto& s : scenes_) {
        auto roots = s->roots_;
        for (auto& r : roots)
            if (!r->destroyed_) fn(*r);
    }
}

Object* World::find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // For "/A/B/C" the root name is "A" and the rest, "B/C", is looked up from that root. If
        // that gives nothing active, later roots of the same name are still tried.
        auto trimmed = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
        auto slash = trimmed.find('/');
        auto rootName = trimmed.substr(0, slash);
        Object* found = nullptr;
        forEachRoot([&](Object& r) {
            if (found || r.name_ != rootName) return;
            Object* o = r.find(trimmed.substr(slash + 1));
            if (o && o->activeInHierarchy()) found = o;
        });
        return found;
    }
    Object* found = nullptr;
    forEachRoot([&](Object& r) {
        if (found) return;
        r.visit(false, [&](const Object& o) {
            if (o.name_ == nameOrPath) found = const_cast<Object*>(&o);
            return found == nullptr;
        });
    });
    return found;
}

Object* World::findWithTag(std::string_view tag) {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    forEachRoot([&](Object& r) {
        r.visit(false, [&](const Object& o) {
            if (o.tag_ == tag) out.push_back(const_cast<Object*>(&o));
            return true;
        });
    });
    return out;
}

std::size_t World::objectCount() {
    std::size_t n = 0;
    forEachRoot([&](Object& r) {
        r.visit(true, [&](const Object&) {
            ++n;
            return true;
        });
    });
    return n;
}

void World::registerComponent(const std::shared_ptr<Component>& c) {
    // Expired entries are dropped in bulk, once more than 64 are counted and they pass half the
    // list. A count of 100 prunes a list of 150 (200 > 150) but not one of 300.
    if (deadComponents_ > 64 && deadComponents_ * 2 > components_.size()) {
        std::erase_if(components_, [](auto& w) { return w.expired(); });
        deadComponents_ = 0;
    }
    components_.push_back(c);
}

// Keeps slots sorted by id and a running pass in step. With ids 3, 5, 9 and the pass at 5 (cursor
// 1, end 3), adding 4 shifts 5 to index 2, so cursor and end both rise and 5 is not run twice.
// Adding 7 instead lands ahead, so only end rises and 7 is still visited. An id above idLimit
// lands past end and waits.
void World::PhaseList::insert(Component& c) {
    auto at = std::lower_bound(slots.begin(), slots.end(), c.id_,
                               [](const Slot& s, std::uint64_t id) { return s.id < id; });
    if (at != slots.end() && at->id == c.id_) {
        if (!at->c) --holes;
        at->c = &c;
        return;
    }
    std::size_t p = static_cast<std::size_t>(at - slots.begin());
    slots.insert(at, {c.id_, &c});
    if (!running) return;
    if (p <= cursor) {
        ++cursor;
        ++end;
    } else if (c.id_ <= idLimit) {
        ++end;
    }
}

// Empties the slot without erasing it, so indices stay valid during a pass. A component not in the
// list is ignored, which forget() relies on.
void World::PhaseList::remove(const Component& c) {
    auto at = std::lower_bound(slots.begin(), slots.end(), c.id_,
                               [](const Slot& s, std::uint64_t id) { return s.id < id; });
    if (at == slots.end() || at->id != c.id_ || !at->c) return;
    at->c = nullptr;
    ++holes;
}

void World::PhaseList::compact() {
    if (running || holes == 0) return;
    std::erase_if(slots, [](const Slot& s) { return s.c == nullptr; });
    holes = 0;
}

void World::enlist(Component& c) {
    c.lists_ = this;
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        starting_.push_back(&c);
    }
    if (c.listed_) return;
    c.listed_ = true;
    // framePhases() must give the same answer here and in delist(), or a list would keep a pointer
    // to a component that has left.
    unsigned phases = c.framePhases();
    if (phases & kPhaseUpdate) update_.insert(c);
    if (phases & kPhaseLateUpdate) lateUpdate_.insert(c);
    if (phases & kPhaseFixedUpdate) fixedUpdate_.insert(c);
}

void World::delist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    unsigned phases = c.framePhases();
    if (phases & kPhaseUpdate) update_.remove(c);
    if (phases & kPhaseLateUpdate) lateUpdate_.remove(c);
    if (phases & kPhaseFixedUpdate) fixedUpdate_.remove(c);
    // While a start is pending, starting_ still holds the raw pointer, so lists_ stays set and the
    // component can still reach forget() when freed.
    if (!c.pendingStart_) c.lists_ = nullptr;
}

void World::forget(Component& c) {
    c.lists_ = nullptr;
    // From the destructor: the dynamic type is gone, so every list is searched.
    if (c.listed_) {
        c.listed_ = false;
        update_.remove(c);
        lateUpdate_.remove(c);
        fixedUpdate_.remove(c);
    }
    if (c.pendingStart_) {
        c.pendingStart_ = false;
        // Nulled, not erased: update() may be walking starting_ by index.
        std::replace(starting_.begin(), starting_.end(), &c, static_cast<Component*>(nullptr));
    }
}

std::size_t World::listedFor(unsigned phaseBit) const {
    const PhaseList& l = phaseBit == kPhaseUpdate       ? update_
                         : phaseBit == kPhaseLateUpdate ? lateUpdate_
                                                        : fixedUpdate_;
    return l.slots.size() - l.holes;
}

template <class Fn>
void World::runList(PhaseList& list, Fn&& fn) {
    list.compact();
    list.running = true;
    list.cursor = 0;
    list.end = list.slots.size();
    list.idLimit = objectIds_;
    for (; list.cursor < list.end; ++list.cursor) {
        Component* c = list.slots[list.cursor].c;
        // A component can be listed before its start has run; it is passed over until update() has
        // started it.
        if (c && c->started_ && c->isActiveAndEnabled()) fn(*c);
    }
    list.running = false;
    list.compact();
}

template <class Fn>
void World::forEachComponent(Fn&& fn) {
    // Components added during the pass wait for the next one.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The locked pointer keeps the component alive through its own hook. Unlike runList, this
        // pass also reaches components that have not started.
        auto c = components_[i].lock();
        if (!c) {
            ++deadComponents_;
            continue;
        }
        if (c->isActiveAndEnabled()) fn(*c);
    }
}

void World::fixedUpdate() {
    runList(fixedUpdate_, [](Component& c) { c.fixedUpdate(); });
}

void World::update() {
    // Start every enabled component that has not started, in creation order, before any
    // update; those enabled by a start start in this pass too.
    if (!starting_.empty()) {
        std::stable_sort(starting_.begin(), starting_.end(), [](Component* a, Component* b) {
            return (a ? a->id_ : 0) < (b ? b->id_ : 0);
        });
        // start() can enable more components, which are appended, so the size is read anew and the
        // walk goes by index, as the vector may reallocate.
        for (std::size_t i = 0; i < starting_.size(); ++i) {
            Component* c = starting_[i];
            if (!c) continue;
            c->pendingStart_ = false;
            starting_[i] = nullptr;
            if (!c->listed_) c->lists_ = nullptr;
            if (!c->started_ && c->isActiveAndEnabled()) {
                // Set before the call, so a component that disables and enables itself in start()
                // is not queued again.
                c->started_ = true;
                c->start();
            }
        }
        starting_.clear();
    }
    runList(update_, [](Component& c) { c.update(); });
}

void World::lateUpdate() {
    runList(lateUpdate_, [](Component& c) { c.lateUpdate(); });
}

void World::broadcastFocus(bool focused) {
    forEachComponent([&](Component& c) { c.onFocus(focused); });
}

void World::broadcastPause(bool paused) {
    forEachComponent([&](Component& c) { c.onPause(paused); });
}

void World::broadcastQuit() {
    forEachComponent([](Component& c) { c.onQuit(); });
}

void World::queueDestroy(std::shared_ptr<Object> o) {
    destroyObjects_.push_back(std::move(o));
}
void World::queueDestroy(std::shared_ptr<Component> c) {
    destroyComponents_.push_back(std::move(c));
}
void World::queueDestroyAfter(std::shared_ptr<Object> o, double at) {
    timedDestroys_.push_back({o, at});
}

// Enabled components of the object are all disabled before the first onDestroy runs, and the
// object's own hooks come before those of its children. Works on copies, as hooks may change both
// lists.
void World::teardown(Object& o) {
    auto comps = o.components_;
    for (auto& c : comps)
        if (c->enabledCalled_) c->runDisable();
    for (auto& c : comps) {
        if (c->awoken_) {
            // Cleared first, so a destroy reached again from within the hook does not call
            // onDestroy twice.
            c->awoken_ = false;
            c->onDestroy();
        }
        if (Player::hasCurrent()) player().scheduler().stopAll(*c);
    }
    o.live_ = false;
    auto kids = o.children_;
    for (auto& k : kids) teardown(*k);
}

void World::destroyObjectNow(Object& o) {
    // The detach can drop the last owning reference, and o has to live until this returns.
    auto keep = o.shared();
    o.markDestroyed();
    teardown(o);
    o.detachFromParent();
}

void World::destroyComponentNow(Component& c) {
    auto keep = c.shared();
    c.destroyed_ = true;
    if (c.enabledCalled_) c.runDisable();
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
    if (Player::hasCurrent()) player().scheduler().stopAll(c);
    if (c.object_) {
        auto& list = c.object_->components_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
}

void World::flushDestroys() {
    if (!timedDestroys_.empty()) {
        double now = Player::hasCurrent() ? time().time : 0;
        for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
            auto o = it->object.lock();
            if (!o || o->destroyed_) {
                it = timedDestroys_.erase(it);
            } else if (it->at <= now) {
                o->markDestroyed();
                destroyObjects_.push_back(o);
                it = timedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Hooks may destroy more; run until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Moved out first, so hooks can queue more without disturbing the vector being walked.
        // Within a round components go before objects.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps) destroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objs) destroyObjectNow(*o);
    }
}

void World::clear() {
    for (auto& s : scenes_) {
        auto roots = s->roots_;
        for (auto& r : roots) destroyObjectNow(*r);
    }
    destroyObjects_.clear();
    destroyComponents_.clear();
    timedDestroys_.clear();
    components_.clear();
    for (Component* c : starting_)
        if (c) {
            // Without this reset enlist() would take a surviving component for queued and not
            // start it.
            c->pendingStart_ = false;
            if (!c->listed_) c->lists_ = nullptr;
        }
    starting_.clear();
}

}  // namespace eng
