// The simulated phone's own exit confirmation, as a phone shows it when the game asks for its
// exit dialog (the back key). It stays up until the player answers: confirm quits the app,
// cancel goes back to the game. An overlay that draws the dialog reads it here.
//
//   auto& dialog = plat::ExitDialog::of(player);
//   dialog.open();                     // showExitDialog
//   if (dialog.isOpen()) draw(...);    // the overlay; its buttons call confirm() / cancel()
//
// Main thread only.
#pragma once

namespace eng {
class Player;
}

namespace plat {

class ExitDialog {
public:
    explicit ExitDialog(eng::Player& player) : player_(player) {}
    ExitDialog(const ExitDialog&) = delete;
    ExitDialog& operator=(const ExitDialog&) = delete;

    // The player's dialog, made on first use.
    static ExitDialog& of(eng::Player& player);

    // Shows the dialog; a second call while it is up changes nothing.
    void open();
    bool isOpen() const { return open_; }
    // The player's answers: quit the app, or close the dialog and go on playing.
    void confirm();
    void cancel();

private:
    eng::Player& player_;
    bool open_ = false;
};

}  // namespace plat
