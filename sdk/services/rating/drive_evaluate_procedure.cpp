/*
 * Opens the game's star window, takes one answer and, for a high enough score, opens the store
 * rating and schedules the reward. StartDriveEvaluate settles the threshold before the window
 * opens, and OnDriveStarChosen compares the score with it. The answer is recorded and saved
 * whether or not it reaches the threshold.
 */
#include "sdk/services/rating/drive_evaluate_procedure.h"

#include <memory>

#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {
namespace {

// A procedure gone by the time the reward is due gets nothing.
eng::Routine RewardDelayRoutine(std::weak_ptr<IDriveEvaluateProcedure> procedure) {
    co_await eng::wait::realSeconds(IDriveEvaluateProcedure::kRewardDelaySeconds);
    if (auto p = procedure.lock()) p->SendReward();
}

}  // namespace

void IDriveEvaluateProcedure::StartDriveEvaluate(const std::string& version) {
    // Other version texts keep the threshold as it stands, 4 on a fresh procedure.
    if (version == "3.4") m_StarThreshold = 4;
    if (version == "3.5") m_StarThreshold = 5;
    OpenDirveEvaluateUI();
}

void IDriveEvaluateProcedure::OnDriveStarChosen(int stars) {
    if (m_Answered) return;
    // Set before the report and the reward, so a repeated call cannot cause either again.
    m_Answered = true;
    if (auto* reports = ReportManager::Instance())
        reports->ReportEvent("jilihaoping", std::to_string(stars) + "X", 0);
    if (stars >= m_StarThreshold) {
        if (auto* user = AppUserManager::Instance()) user->ShowEvaluate();
        gf::UpdateManager::StartRoutine(RewardDelayRoutine(weak_from_this()));
    }
    CloseDirveEvaluateUI();
    gf::GlobalData::SetIsShowEvaluate(1);
    gf::UserDataPrefs::OnSave();
}

}  // namespace sdk
