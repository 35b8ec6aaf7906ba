// Listener lists for control events: several listeners, removable one by one or all at once.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... A>
class Signal {
public:
    int addListener(std::function<void(A...)> fn) {
        listeners_.emplace_back(++ids_, std::move(fn));
        return ids_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Listeners added or removed while invoking take effect from the next call.
    void invoke(A... args) const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy) fn(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(A...)>>> listeners_;
    int ids_ = 0;
};

}  // namespace eng
