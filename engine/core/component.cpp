/*
 * Runs a component's enable and disable steps, dispatches messages by name and hands its routines
 * to the player's scheduler. The enabled_ flag holds what was asked for, while enabledCalled_
 * records which hook ran last, so the two can differ while the object is inactive.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

Component::~Component() {
    // The world's lists must drop this component before its memory goes.
    if (lists_) lists_->forget(*this);
}

void Component::runEnable() {
    // Set before the hooks, so an onEnable that calls setEnabled(false) still gets its matching
    // runDisable.
    enabledCalled_ = true;
    if (Player::hasCurrent()) world().enlist(*this);
    enableChanged(true);
    onEnable();
}

void Component::runDisable() {
    enabledCalled_ = false;
    if (lists_) lists_->delist(*this);
    enableChanged(false);
    onDisable();
}

Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::name() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (Player::hasCurrent()) world().touchDraw();
    // On an inactive object only the flag changes; no hook runs here.
    if (destroyed_ || !object_ || !object_->activeInHierarchy()) return;
    if (on && !enabledCalled_)
        runEnable();
    else if (!on && enabledCalled_)
        runDisable();
}

void Component::onMessage(std::string name, MessageHandler handler) {
    // A second handler under the same name replaces the first.
    messages_[std::move(name)] = std::move(handler);
}

bool Component::hasMessage(std::string_view name) const {
    return messages_.find(name) != messages_.end();
}

bool Component::receive(std::string_view name, const std::string& arg) {
    auto it = messages_.find(name);
    if (it == messages_.end()) return false;
    auto handler = it->second;  // the handler may replace itself
    handler(arg);
    return true;
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Tests the object's activity, not enabled_, so a disabled component on an active object can
    // still start routines.
    if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
        log::warning("Routine '", typeName(), "' on '",
                     object_ ? object_->name() : std::string("?"),
                     "' could not start: the object is inactive");
        return {};
    }
    return player().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    player().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
    player().scheduler().stopAll(*this);
}

}  // namespace eng
