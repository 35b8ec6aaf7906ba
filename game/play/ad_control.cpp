#include "game/play/ad_control.h"

#include "framework/data/clog.h"
#include "game/play/level_control.h"

namespace game {

void AdControl::AddStep(int target) {
    if (target > 0) stepCount = (stepCount + 1) % target;
}

void AdControl::ReportStartLeve(int index) {
    gf::CLog::Log("上报关卡开始：", index);
}

void AdControl::ReportLevelSucceed(int index) {
    gf::CLog::Log("上报关卡结束：", index, "完成该关卡的步数为:", LevelControl::I().CurLevelStep());
}

}  // namespace game
