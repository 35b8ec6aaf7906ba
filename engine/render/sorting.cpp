/*
 * Maps layer names to their positions in names_, which serve as both id and sort order, so
 * inserting or reordering names would shift ids already handed out.
 */
#include "engine/render/sorting.h"

#include <algorithm>
#include <memory>

#include "engine/core/player.h"

namespace eng {

// With the default names "UIPopup" gives 2 and an unknown name 0; without a "Default" entry it is
// 0 as well.
int SortingLayers::order(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    auto def = std::find(names_.begin(), names_.end(), "Default");
    return def == names_.end() ? 0 : static_cast<int>(def - names_.begin());
}

const std::string& SortingLayers::name(int id) const {
    // Static, because a reference to it is returned.
    static const std::string kDefault = "Default";
    return id >= 0 && id < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(id)]
                                                           : kDefault;
}

int SortingLayers::add(std::string name) {
    // A known name keeps its place.
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    names_.push_back(std::move(name));
    return static_cast<int>(names_.size()) - 1;
}

SortingLayers& SortingLayers::of(Player& player) {
    if (auto* s = player.get<SortingLayers>()) return *s;
    return player.set(std::make_shared<SortingLayers>());
}

}  // namespace eng
