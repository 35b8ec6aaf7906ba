// Pointers held as a set that adds and removes in constant time and reads as one contiguous
// list: each item's place is kept beside it, and a removed item's place takes the last one.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

template <class T>
class IndexedSet {
public:
    // Adds (on) or removes the item; false when it was already in, or not in.
    bool set(T* item, bool on) {
        if (on) {
            if (!index_.try_emplace(item, items_.size()).second) return false;
            items_.push_back(item);
            return true;
        }
        auto it = index_.find(item);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        if (at + 1 != items_.size()) {
            items_[at] = items_.back();
            index_[items_[at]] = at;
        }
        items_.pop_back();
        return true;
    }
    bool contains(T* item) const { return index_.count(item) != 0; }
    std::size_t size() const { return items_.size(); }
    // In the order of adds, a removal moving the last item into the gap, or as reorder left it.
    const std::vector<T*>& items() const { return items_; }
    // Puts the same items in a new order (write(items) permutes them); their places follow.
    template <class Write>
    void reorder(Write&& write) {
        write(items_);
        for (std::size_t i = 0; i < items_.size(); ++i) index_.find(items_[i])->second = i;
    }

private:
    std::vector<T*> items_;
    std::unordered_map<const T*, std::size_t> index_;
};

}  // namespace eng
