// A level in progress written in the game's own saved form: a first run of the game saves the
// box and level records through their data managers and ends; the next run on the same data
// folder starts from them, as after a restart.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {
struct BoxData;
struct LevelData;
}  // namespace game

namespace game::autoplay {

struct Preset {
    // Per box "1_k/k/..." (open, kinds bottom to top) or "0_" (locked), in board order.
    std::vector<std::string> boxes;
    int stock = 0;
    int order = 1;  // 1-based index of the order in play
    // The level's orders: "milkTeaId" or "milkTeaId_f1/f2" with what was delivered.
    std::vector<std::string> orders;
};

// Writes the preset into dir; false (with the reason) when the first run could not save it.
// Runs the game once on dir to its start menu, lets edit change the saved box and level
// records and saves them; false (with the reason) when that run could not save.
bool EditSave(const std::filesystem::path& dir,
              const std::function<void(BoxData&, LevelData&)>& edit, std::string& why);

bool WritePreset(const std::filesystem::path& dir, const Preset& preset, std::string& why);

}  // namespace game::autoplay
