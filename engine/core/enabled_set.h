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

#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

// Where an object sits in the tree, as sibling positions from its scene down.
void hierarchyPosition(const Object& o, std::vector<std::uint32_t>& out);

template <class T>
class EnabledSet {
public:
    static EnabledSet& of(Player& p) {
        if (auto* s = p.get<EnabledSet>()) return *s;
        return p.set(std::make_shared<EnabledSet>());
    }

    void set(T* c, bool on) {
        auto it = std::find(items_.begin(), items_.end(), c);
        if (on == (it != items_.end())) return;
        if (on)
            items_.push_back(c);
        else
            items_.erase(it);
        dirty_ = true;
    }
    std::size_t size() const { return items_.size(); }

    const std::vector<T*>& ordered() {
        std::uint64_t tree = world().treeVersion();
        if (dirty_ || tree != tree_) {
            sort();
            tree_ = tree;
            dirty_ = false;
        }
        return items_;
    }

private:
    void sort() {
        if (items_.size() < 2) return;
        std::vector<std::pair<std::vector<std::uint32_t>, T*>> keyed;
        keyed.reserve(items_.size());
        for (T* c : items_) {
            keyed.push_back({{}, c});
            hierarchyPosition(c->object(), keyed.back().first);
        }
        // Same object: the order its components were added in.
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) {
            if (a.first != b.first) return a.first < b.first;
            return a.second->id() < b.second->id();
        });
        for (std::size_t i = 0; i < keyed.size(); ++i) items_[i] = keyed[i].second;
    }

    std::vector<T*> items_;
    bool dirty_ = false;
    std::uint64_t tree_ = 0;
};

}  // namespace eng
