// LangConfigHelper: the game's fixed texts, each the current language's text of its key.
#pragma once

#include <string>
#include <vector>

namespace gf {
class LangModule;
}

namespace game {

// The keys of the fixed texts below.
struct LangKeys {
    static constexpr const char* guide_1007 = "guide_1007";
    static constexpr const char* Tip_NoBox = "Tip_NoBox";
    static constexpr const char* BoxUnlock_Tip = "BoxUnlock_Tip";
    static constexpr const char* Tip_NoCard = "Tip_NoCard";
    static constexpr const char* Tip_NoMargent = "Tip_NoMargent";
    static constexpr const char* mainLevelPlayUI_T = "mainLevelPlayUI_T";
    static constexpr const char* orignalStartUI_NoAreaTip = "orignalStartUI_NoAreaTip";
    static constexpr const char* finishOrderUI_burger = "finishOrderUI_burger";
    static constexpr const char* finishOrderUI_pizza = "finishOrderUI_pizza";
    static constexpr const char* illustrateUI_all = "illustrateUI_all";
    static constexpr const char* illustrateUI_downTipPizza = "illustrateUI_downTipPizza";
    static constexpr const char* illustrateUI_downTipCharacter = "illustrateUI_downTipCharacter";
};

class LangConfigHelper {
public:
    gf::LangModule& LangModule_P() const;
    // Every key this helper asks for (the content validator checks each has a row).
    static std::vector<std::string> Keys();
    std::string guide_1007() const { return Text(LangKeys::guide_1007); }
    std::string Tip_NoBox() const { return Text(LangKeys::Tip_NoBox); }
    // A format with one placeholder: the order index that opens the box.
    std::string BoxUnlock_Tip() const { return Text(LangKeys::BoxUnlock_Tip); }
    std::string Tip_NoCard() const { return Text(LangKeys::Tip_NoCard); }
    std::string Tip_NoMargent() const { return Text(LangKeys::Tip_NoMargent); }
    std::string mainLevelPlayUI_T() const { return Text(LangKeys::mainLevelPlayUI_T); }
    std::string orignalStartUI_NoAreaTip() const {
        return Text(LangKeys::orignalStartUI_NoAreaTip);
    }
    std::string finishOrderUI_burger() const { return Text(LangKeys::finishOrderUI_burger); }
    std::string finishOrderUI_pizza() const { return Text(LangKeys::finishOrderUI_pizza); }
    std::string illustrateUI_all() const { return Text(LangKeys::illustrateUI_all); }
    std::string illustrateUI_downTipPizza() const {
        return Text(LangKeys::illustrateUI_downTipPizza);
    }
    std::string illustrateUI_downTipCharacter() const {
        return Text(LangKeys::illustrateUI_downTipCharacter);
    }

private:
    std::string Text(const std::string& key) const;
};

}  // namespace game
