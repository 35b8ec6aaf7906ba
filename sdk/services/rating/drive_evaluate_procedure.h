// IDriveEvaluateProcedure: the rewarded rating a game derives. It shows the game's own star
// window; a score at or above the threshold (4, or 5 with "3.5") opens the store rating and
// grants the reward 5 seconds of real time later (to a procedure still alive then; keep it in a
// shared_ptr). One answer per procedure.
//
//   class StarReward : public sdk::IDriveEvaluateProcedure { ... };
//   sdk::AppUserManager::Instance()->SetDriveEvaluateProcedure(std::make_shared<StarReward>());
#pragma once

#include <memory>
#include <string>

#include "sdk/core/rating_links.h"

namespace sdk {

class IDriveEvaluateProcedure : public DriveEvaluateLink,
                                public std::enable_shared_from_this<IDriveEvaluateProcedure> {
public:
    static constexpr double kRewardDelaySeconds = 5;

    void StartDriveEvaluate(const std::string& version) override;
    void OnDriveStarChosen(int stars) override;

    virtual void OpenDirveEvaluateUI() = 0;
    virtual void SendReward() = 0;
    virtual void CloseDirveEvaluateUI() = 0;

    int StarThreshold() const { return m_StarThreshold; }
    bool Answered() const { return m_Answered; }

private:
    int m_StarThreshold = 4;
    bool m_Answered = false;
};

}  // namespace sdk
