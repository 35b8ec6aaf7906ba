// LangConfigHelper: the game's fixed texts, each the current language's text of its key.
#pragma once

#include <string>

namespace gf {
class LangModule;
}

namespace game {

class LangConfigHelper {
public:
    gf::LangModule& LangModule_P() const;
    std::string guide_1007() const { return Text("guide_1007"); }
    std::string Tip_NoBox() const { return Text("Tip_NoBox"); }
    // A format with one placeholder: the order index that opens the box.
    std::string BoxUnlock_Tip() const { return Text("BoxUnlock_Tip"); }
    std::string Tip_NoCard() const { return Text("Tip_NoCard"); }
    std::string Tip_NoMargent() const { return Text("Tip_NoMargent"); }
    std::string mainLevelPlayUI_T() const { return Text("mainLevelPlayUI_T"); }
    std::string orignalStartUI_NoAreaTip() const { return Text("orignalStartUI_NoAreaTip"); }
    std::string finishOrderUI_burger() const { return Text("finishOrderUI_burger"); }
    std::string finishOrderUI_pizza() const { return Text("finishOrderUI_pizza"); }
    std::string illustrateUI_all() const { return Text("illustrateUI_all"); }
    std::string illustrateUI_downTipPizza() const { return Text("illustrateUI_downTipPizza"); }
    std::string illustrateUI_downTipCharacter() const {
        return Text("illustrateUI_downTipCharacter");
    }

private:
    std::string Text(const std::string& key) const;
};

}  // namespace game
