// The enabled components of one kind, kept as they enable and disable, so per-frame code
// never searches the scene tree for them. Read in hierarchy order (scenes, top-level objects,
// depth first), sorted again only after the set or the tree changed.
//
//   void enableChanged(bool on) override { EnabledSet<Camera>::of(player()).set(this, on); }
//   for (Camera* c : EnabledSet<Camera>::of(player()).ordered()) ...
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/indexed_set.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

// Where an object sits in the tree, as sibling positions from its scene down.
void hierarchyPosition(const Object& o, std::vector<std::uint32_t>& out);
// The same, appended to out.
void appendHierarchyPosition(const Object& o, std::vector<std::uint32_t>& out);

template <class T>
class EnabledSet {
public:
    static EnabledSet& of(Player& p) {
        if (auto* s = p.get<EnabledSet>()) return *s;
        return p.set(std::make_shared<EnabledSet>());
    }

    // Constant time: a board enabling thousands of cards at once stays linear.
    void set(T* c, bool on) {
        if (items_.set(c, on)) dirty_ = true;
    }
    std::size_t size() const { return items_.size(); }

    const std::vector<T*>& ordered() {
        std::uint64_t tree = world().treeVersion();
        if (dirty_ || tree != tree_) {
            sort();
            tree_ = tree;
            dirty_ = false;
        }
        return items_.items();
    }

private:
    // Keys laid end to end in one buffer kept from sort to sort: a sort after a card changes
    // box allocates nothing once the buffers have grown to the set.
    struct Keyed {
        std::uint32_t begin, size;
        T* c;
    };
    void sort() {
        if (items_.size() < 2) return;
        path_.clear();
        keyed_.clear();
        for (T* c : items_.items()) {
            const auto begin = static_cast<std::uint32_t>(path_.size());
            appendHierarchyPosition(c->object(), path_);
            keyed_.push_back({begin, static_cast<std::uint32_t>(path_.size()) - begin, c});
        }
        const std::uint32_t* path = path_.data();
        // Same object: the order its components were added in.
        std::sort(keyed_.begin(), keyed_.end(), [path](const Keyed& a, const Keyed& b) {
            const std::uint32_t *pa = path + a.begin, *pb = path + b.begin;
            if (std::lexicographical_compare(pa, pa + a.size, pb, pb + b.size)) return true;
            if (std::lexicographical_compare(pb, pb + b.size, pa, pa + a.size)) return false;
            return a.c->id() < b.c->id();
        });
        items_.reorder([&](std::vector<T*>& items) {
            for (std::size_t i = 0; i < keyed_.size(); ++i) items[i] = keyed_[i].c;
        });
    }

    IndexedSet<T> items_;
    std::vector<std::uint32_t> path_;
    std::vector<Keyed> keyed_;
    bool dirty_ = false;
    std::uint64_t tree_ = 0;
};

}  // namespace eng
