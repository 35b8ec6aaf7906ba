/*
 * Draws an immediate-mode window whose rows call straight into the level, board, sound and
 * collection controls. onEnable fills the vibration and gap texts from the values in use and
 * registers OnGui as a GUI pass, which onDisable drops. While ShowGM is set, a pass runs
 * DrawContent: a typed text goes through KeepInteger or KeepNumber into its member string, and the
 * row's button then reads that string back with ReadInteger or ReadNumber. Actions that need the
 * board check for it first and do nothing without it.
 */
#include "game/play/gm/gm_window.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/events.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/game_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/level/level_control.h"
#include "game/play/sound/audio_control.h"
#include "game/windows/main_level_play_ui.h"

namespace game {

namespace gui = eng::gui;

namespace {

// Strips spaces and tabs only. An all-blank text returns early, because substr would throw if it
// were given npos as its start.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The whole trimmed text must be a number: " 42 " gives 42, while "42a", a blank text and a value
// too large for long long give none.
std::optional<long long> ParseInteger(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    long long v = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over by hand: "+7" is
    // parsed from the 7.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

// Same whole-text rule as ParseInteger: strtof stops at the first character it cannot use, so
// "1.5x" leaves end short of the text's end and gives none.
std::optional<float> ParseNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

// With "{}" fmt writes the shortest text that reads back as the same float, so 0.5 becomes "0.5"
// and a kept text does not change from one pass to the next.
std::string NumberText(float v) {
    return fmt::format("{}", v);
}

}  // namespace

// Runs on the field's text in each pass: "007" becomes "7", while "7x" or an emptied field falls
// back to the previous text.
std::string GMWindow::KeepInteger(const std::string& typed, const std::string& previous) {
    auto v = ParseInteger(typed);
    return v ? std::to_string(*v) : previous;
}

std::string GMWindow::KeepNumber(const std::string& typed, const std::string& previous) {
    auto v = ParseNumber(typed);
    return v ? NumberText(*v) : previous;
}

long long GMWindow::ReadInteger(const std::string& text) {
    return ParseInteger(text).value_or(0);
}

float GMWindow::ReadNumber(const std::string& text) {
    return ParseNumber(text).value_or(0.f);
}

// The vibration texts are read from AudioControl each time the window is enabled. The gap texts
// keep what they held when there is no board.
void GMWindow::onEnable() {
    eventSystem_ = eng::Ref<eng::EventSystem>(eng::EventSystem::current());
    auto& audio = AudioControl::I();
    vibrateTypeText = std::to_string(audio.vibrativeType);
    vibrateTimeText = std::to_string(audio.vibrativeTime);
    if (GameControl* board = GameControl::I()) {
        cupGapText = NumberText(board->milkPutAudioGapT);
        trashGapText = NumberText(board->removePutAudioGapT);
    }
    field_ = {};
    field_.name = "gmField";
    field_.fontSize = 30;
    field_.alignment = eng::TextAnchor::MiddleCenter;
    field_.background = eng::Color{0.08f, 0.09f, 0.11f, 1};
    button_ = {};
    button_.name = "gmButton";
    button_.fontSize = 30;
    button_.alignment = eng::TextAnchor::MiddleCenter;
    button_.background = eng::Color{0.26f, 0.36f, 0.55f, 1};
    button_.activeBackground = eng::Color{0.16f, 0.24f, 0.42f, 1};
    // The pass calls back through a captured this, so pass_ must be reset before the component
    // goes away; onDisable does that.
    if (gui::current()) pass_ = gui::addPass([this] { OnGui(); }, 10);
}

void GMWindow::onDisable() {
    pass_.reset();
}

void GMWindow::OnGui() {
    gui::ScaleScope scale(2);
    if (!ShowGM) return;
    const float w = static_cast<float>(eng::app().screen().width);
    const float h = static_cast<float>(eng::app().screen().height);
    // At scale 2 half the screen's size covers all of it, below a 25-unit strip.
    gui::window(1, {0, 25, w / 2, h / 2 - 25}, "GMWindow", [this] { DrawContent(); });
}

// Rows are laid out in call order, and each beginHorizontal needs its endHorizontal before the
// function returns.
void GMWindow::DrawContent() {
    auto button = [&](const char* text, gui::Size size = {.height = 50, .expandWidth = true}) {
        return gui::button(text, &button_, size);
    };
    gui::beginHorizontal();
    gui::flexibleSpace();
    const bool close = gui::button("关闭", &button_, {.width = 50, .height = 50});
    gui::endHorizontal();
    // The close press is acted on only after its row has ended, which keeps the layout calls
    // paired. The return then skips the remaining rows, since Close has asked for this component
    // to be destroyed.
    if (close) {
        Close();
        return;
    }
    if (button("一键完成一个配料")) CompleteFormulation();
    if (button("一键完成当前订单")) CompleteOrder();
    gui::beginHorizontal();
    // Both fields are updated before the row's button is tested, so a press uses the texts as they
    // stand in this very pass. The narrow field is the type, the wide one the time.
    vibrateTypeText = KeepInteger(
        gui::textField(vibrateTypeText, &field_, {.width = 40, .height = 50}), vibrateTypeText);
    vibrateTimeText = KeepInteger(
        gui::textField(vibrateTimeText, &field_, {.width = 80, .height = 50}), vibrateTimeText);
    if (button("点击设置震动(等级-时长(ms))")) SetVibration();
    gui::endHorizontal();
    gui::beginHorizontal();
    cupGapText =
        KeepNumber(gui::textField(cupGapText, &field_, {.width = 40, .height = 50}), cupGapText);
    trashGapText = KeepNumber(gui::textField(trashGapText, &field_, {.width = 80, .height = 50}),
                              trashGapText);
    if (button("设置回收音效间隔")) SetAudioGaps();
    gui::endHorizontal();
    gui::beginHorizontal();
    addCardNumText = KeepInteger(
        gui::textField(addCardNumText, &field_, {.width = 120, .height = 50}), addCardNumText);
    if (button("点击添加对应的卡牌")) AddCards();
    gui::endHorizontal();
    if (button("点击解锁全部图鉴")) UnlockCollection();
    if (button("满足可以清除的条件1和条件2")) TestCheckNeedPop();
    if (button("同时满足失败和清除条件时")) ShowFailAndClear();
}

// False both when the UI module is absent and when it has no level window.
bool GMWindow::LevelWindowOpen() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui && ui->GetUI<MainMenu::mainLevelPlayUI>() != nullptr;
}

// Enables the event system that onEnable remembered, if it still exists, and lowers ShowGM so that
// OnGui draws nothing more.
void GMWindow::Close() {
    ShowGM = false;
    if (eventSystem_) eventSystem_->setEnabled(true);
    eng::destroy(this);
}

// boxInitOver must be set as well: until then the board's boxes are still being set up, and the
// press is ignored.
void GMWindow::CompleteFormulation() {
    GameControl* board = GameControl::I();
    if (!LevelWindowOpen() || !board || !board->boxInitOver) return;
    LevelControl::I().ComFormulation_GM();
}

void GMWindow::CompleteOrder() {
    GameControl* board = GameControl::I();
    if (!LevelWindowOpen() || !board || !board->boxInitOver) return;
    LevelControl::I().ComOneOrder_GM();
}

// Text that does not parse is stored as 0. The new values go straight into the fields onEnable
// reads, so reopening the window shows them.
void GMWindow::SetVibration() {
    auto& audio = AudioControl::I();
    audio.vibrativeType = static_cast<int>(ReadInteger(vibrateTypeText));
    audio.vibrativeTime = ReadInteger(vibrateTimeText);
}

// Writes the same two board fields that onEnable reads; the level window need not be open for
// this.
void GMWindow::SetAudioGaps() {
    GameControl* board = GameControl::I();
    if (!board) return;
    board->milkPutAudioGapT = ReadNumber(cupGapText);
    board->removePutAudioGapT = ReadNumber(trashGapText);
}

// Goes to the level control without asking for the level window or the board.
void GMWindow::AddCards() {
    LevelControl::I().AddWaitCardNum(static_cast<int>(ReadInteger(addCardNumText)));
}

void GMWindow::UnlockCollection() {
    IllustrateControl::I().GM_UnlockAll();
}

// Needs the window and the board but, unlike the two completing actions, does not wait for
// boxInitOver.
void GMWindow::TestCheckNeedPop() {
    GameControl* board = GameControl::I();
    if (LevelWindowOpen() && board) board->GM_TestCheckNeedPop();
}

void GMWindow::ShowFailAndClear() {
    GameControl* board = GameControl::I();
    if (LevelWindowOpen() && board) board->GM_ShowFaliAndClear();
}

}  // namespace game
