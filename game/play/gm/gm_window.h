// GMWindow: the game's full-screen GM window, on the debugger host's object while a tester
// uses it: finish an ingredient or the order, tune vibration and two sound gaps, add cards,
// force the clear and fail situations.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gui/gui.h"

namespace eng {
class EventSystem;
}

namespace game {

class GMWindow : public eng::Component {
    ENG_COMPONENT(GMWindow)
public:
    bool ShowGM = false;

    std::string vibrateTimeText = "20";
    std::string vibrateTypeText = "0";
    std::string addCardNumText = "100";
    std::string cupGapText = "0.5f";
    std::string trashGapText = "0.5f";

    // A field's new text: the parsed value in its standard form, or the previous text.
    static std::string KeepInteger(const std::string& typed, const std::string& previous);
    static std::string KeepNumber(const std::string& typed, const std::string& previous);
    // What a button reads: the value, 0 when the text does not parse.
    static long long ReadInteger(const std::string& text);
    static float ReadNumber(const std::string& text);

    // The rows' actions, as the buttons run them.
    void Close();
    void CompleteFormulation();
    void CompleteOrder();
    void SetVibration();
    void SetAudioGaps();
    void AddCards();
    void UnlockCollection();
    void TestCheckNeedPop();
    void ShowFailAndClear();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void OnGui();
    void DrawContent();
    static bool LevelWindowOpen();

    eng::Ref<eng::EventSystem> eventSystem_;
    eng::gui::Pass pass_;
    eng::gui::Style field_, button_;
};

}  // namespace game
