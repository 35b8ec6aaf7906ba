// The game's windows by class name, for the play code below the window classes: open, close and
// ask whether one is open. Without a window module (or with an unknown window) nothing opens,
// with an error line.
#pragma once

#include <string>

#include "framework/kernel/core/args.h"

namespace game {

void OpenWindow(const std::string& className, gf::Args args = gf::Args());
void CloseWindow(const std::string& className);
bool IsWindowOpen(const std::string& className);
// The current language's text of the key; the key's own text without a language module.
std::string LangText(const std::string& key);

}  // namespace game
