#include "game/start/process_reset.h"

#include "framework/data/user_data_prefs.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/game_frame_load.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/media/audio/audio_facades.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/resources/version_module.h"
#include "framework/ui/widgets/confirm_tips.h"
#include "framework/ui/window/ui_module.h"
#include "game/common/debug_costom_control.h"
#include "sdk/services/ads/model_video_btn.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game {

void ResetProcessForNextStart() {
    gf::GameFrameEntry::Shutdown();
    gf::MsgDispatcher::ClearEvent();
    gf::ConfigRead::Reset();
    gf::ConfigMgr::Instance().Reset();
    gf::DataManagerPool::Instance().Reset();
    gf::UserDataPrefs::Reset();
    gf::ConfirmTips::Reset();
    gf::UIModule::OpenUIStack().clear();
    gf::VersionMondule::ClearCache();
    gf::GlobalData::MineAppName = "-1";
    gf::GameFrameLoad::isFirstEnter = true;
    gf::GameFrameEntry::IsGoGameMenu = false;
    gf::GameStartEntry::EnterGame = false;
    DebugCostomControl::Clear();
    // The audio nodes of the last run belong to its scene; keeping them would let the next run
    // play through dead objects and skip the id draws a fresh start makes.
    gf::AudioManager::Instance().ForgetNodes();
    gf::UIAudioManager::Destroy();
    // The videos' play cool-downs run on the last run's clock; the next run's clock starts at 0.
    sdk::UIVideoBtn::ResetPlayCoolDown();
    sdk::ModelVideoBtn::ResetPlayCoolDown();
}

}  // namespace game
