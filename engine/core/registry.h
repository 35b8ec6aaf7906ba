// Component types by name, for templates and scenes. Each engine or game folder registers its
// types in one registration function (see register*.cpp files).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class ComponentRegistry {
public:
    template <class T>
    void add() {
        factories_[std::string(T::kTypeName)] = [] { return std::make_shared<T>(); };
    }
    std::shared_ptr<Component> create(std::string_view typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, f] : factories_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, std::function<std::shared_ptr<Component>()>, std::less<>> factories_;
};

}  // namespace eng
