// DyProvinceItem: one row of the start menu's area ranking (rank, flag, name, brand logos and
// the day's completions). Rows are reused for other ranks; a refill skips the unchanged parts.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "framework/ui/list/dynamic_list_provider.h"
#include "game/play/shared/ui_groups.h"

namespace game::MainMenu {

class DyProvinceItem : public gf::DynamicBaseItem {
public:
    // The area's flag: the sprite named by the area id.
    static constexpr const char* kFlagAtlas = "CountryFlg";

    struct Data {
        int rank = 0;
        std::vector<int> brandInfo;
        bool operator==(const Data&) const = default;
    };
    using Provider = gf::DynamicListProvider<Data>;

    void InitializeComponent() override;
    void OnCreate(gf::IDynamicListProvider* p) override;
    void OnRenderer(int index) override;
    void setItemData(int rank, const std::vector<int>& brands, const std::string& name,
                     int passNum);

    eng::Text *rank = nullptr, *rankShow = nullptr, *provinceName = nullptr,
              *provinceDescript = nullptr;
    RawImageGroup* brandsLogo = nullptr;
    eng::Image* imgFlg = nullptr;
    Provider* provider = nullptr;
    int lastRank = -1;
    std::string lastName;
    int lastFlagArea = -1;  // the area whose flag the row shows
    int lastPassNum = -1;
};

// ProvinceItem: a fixed area row with randomly chosen logos.
class ProvinceItem : public gf::BaseItem {
public:
    static constexpr int logoCount = 8;
    static constexpr int brandCount = 13;

    void InitializeComponent() override;
    void Initialize() override;
    void ShowRandomLogos();
    void setItemData(int rank, const std::string& name, int passNum);

    eng::Text *rank = nullptr, *provinceDescript = nullptr, *provinceName = nullptr;
    RawImageGroup* brandsLogo = nullptr;
};

}  // namespace game::MainMenu
