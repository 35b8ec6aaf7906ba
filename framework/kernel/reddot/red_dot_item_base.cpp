/*
 * Ties a badge's lifetime to the red-dot module, creating the module on awake if need be but not
 * on destruction.
 */
#include "framework/kernel/reddot/red_dot_item_base.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/reddot/red_dot_module.h"

namespace gf {

void RedDotItemBase::awake() {
    // Must run first: Register walks the type list once, so types added later are not registered.
    SaveRedDotTyoes();
    GameFrameEntry::GetModule<RedDotModule>().Register(&redDotTypes, this);
}

void RedDotItemBase::start() {
    CheckRedDot();
}

void RedDotItemBase::CheckRedDot() {
    // Applies without comparing: lastShown_ starts false, so a first answer of false would
    // otherwise never reach RefreshRedDot.
    Apply(GameFrameEntry::GetModule<RedDotModule>().IsShow(&redDotTypes, nullptr));
}

void RedDotItemBase::onDestroy() {
    if (auto* module = GameFrameEntry::HaveModule<RedDotModule>()) module->Unregister(this);
}

void RedDotItemBase::Refresh(bool show, bool force) {
    if (!force && show == lastShown_) return;
    Apply(show);
}

}  // namespace gf
