// DeleteCarControl: clearing cards off a clogged board. The clear popup removes every card of
// the kinds the current order cannot use (those with the fewest cards first); the no-move popup
// empties whole boxes at random. It also keeps the clear popup's cool-down after use and holds
// the clear popup back while another popup that stops play is open ("Car" stands for card).
//
//   DeleteCarControl& clear = DeleteCarControl::I();
//   clear.uiQuen.push_back(POPUIType::settingUI);      // a holding popup opened
//   MsgDispatcher::SendMessage("CanPopRemoveCardUI");  // waits: clearRemindUI is queued
//   clear.CheckHasClearUI(POPUIType::settingUI);       // the last one closed: the popup opens
#pragma once

#include <utility>
#include <vector>

#include "framework/kernel/core/args.h"
#include "framework/kernel/datamgr/control_base.h"

namespace game {

// The popups the clear popup waits for, and the clear popup itself.
enum class POPUIType {
    settingUI = 0,
    IllustrateUI = 1,
    foodRemindUI = 2,
    propRemindUI = 3,
    clearRemindUI = 4
};

class DeleteCarControl : public gf::ControlBase<DeleteCarControl> {
public:
    // A card kind and its tally: 0 for the first useless card of the kind, +1 for every other.
    using KindTally = std::pair<int, int>;

    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    // The clear: removes, kind by kind, clearCardNum useless kinds with the fewest cards.
    void FindCar();
    // Empties count distinct open boxes picked at random (every open box when count reaches
    // their number). Locked boxes are never touched.
    void RemoveRandomBoxAllCar(int count);
    // The clear popup was used: it may not open again for clearCd seconds of game time.
    void StartTimeing();
    // A holding popup closed; the clear popup that waited for it opens when it was the last.
    void CheckHasClearUI(POPUIType closed);
    // Opens the clear popup now, or queues it behind the holding popups.
    void TryPopClearUI();
    // Ends the cool-down at once and forgets every queued popup.
    void ClearCoolDown();

    // Rules of the clear, without a board.
    // Counts one card of kind on the board into tally (insertion order kept) when the order does
    // not need the kind or has it delivered already.
    static void CountCard(std::vector<KindTally>& tally, int kind, const std::vector<int>& needed,
                          const std::vector<int>& delivered);
    // One pass from the front swapping neighbours when the front one has the lower tally: the
    // kind it carries to the end (the fewest cards; the last of equal ones) leaves the tally.
    // 0 when the tally is empty.
    static int TakeFewest(std::vector<KindTally>& tally);

    std::vector<KindTally> cardCountByKind;
    int cdTimerId = -1;
    bool isInCd = false;
    std::vector<POPUIType> uiQuen;

private:
    void CountUselessCards();
    void OnCanPopRemoveCardUI(const gf::Args&);
    void OnClearCD(const gf::Args&);
    void OpenClearUI();
    void Listen(bool on);
    void RemoveCdTimer();
    bool listening_ = false;
};

}  // namespace game
