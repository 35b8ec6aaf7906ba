// Sorting layers: an ordered list of names; a renderer or canvas in a later layer draws on top.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Player;

class SortingLayers {
public:
    SortingLayers() = default;
    // The project's layers, back to front.
    explicit SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {}

    // Position in the list; unknown names sort as "Default".
    int order(std::string_view name) const;
    int id(std::string_view name) const { return order(name); }
    const std::string& name(int id) const;
    // Appends a layer (in front of every other); returns its id.
    int add(std::string name);
    const std::vector<std::string>& names() const { return names_; }

    // The player's layers, made with the default list on first use.
    static SortingLayers& of(Player& player);

private:
    std::vector<std::string> names_{"Default", "UIWindow", "UIPopup", "UITip", "Top"};
};

}  // namespace eng
