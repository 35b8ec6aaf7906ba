/*
 * Keeps one open or closed flag per player; answers count only while the dialog is open.
 */
#include "platform/device/exit_dialog.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/player.h"

namespace plat {

ExitDialog& ExitDialog::of(eng::Player& player) {
    if (ExitDialog* dialog = player.get<ExitDialog>()) return *dialog;
    return player.set(std::make_shared<ExitDialog>(player));
}

void ExitDialog::open() {
    if (open_) return;
    open_ = true;
    eng::log::info("Simulated device: exit dialog shown");
}

void ExitDialog::confirm() {
    if (!open_) return;
    // Cleared before the app is told to quit, so a second press of the button does nothing.
    open_ = false;
    eng::log::info("Simulated device: exit dialog confirmed");
    player_.app().quit();
}

void ExitDialog::cancel() {
    if (!open_) return;
    open_ = false;
    eng::log::info("Simulated device: exit dialog cancelled");
}

}  // namespace plat
