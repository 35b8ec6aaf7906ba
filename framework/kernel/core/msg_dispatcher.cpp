#include "framework/kernel/core/msg_dispatcher.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gf {

namespace {

// Each name's listeners are an immutable list replaced on change, so a send holds a snapshot
// for free and listeners may change the bus while it runs.
using Listeners = std::vector<MsgDispatcher::EventHandler>;
using Bus = std::map<std::string, std::shared_ptr<const Listeners>, std::less<>>;

Bus& TheBus() {
    static Bus bus;
    return bus;
}

std::shared_ptr<const Listeners> Snapshot(std::string_view name) {
    Bus& bus = TheBus();
    auto it = bus.find(name);
    return it == bus.end() ? nullptr : it->second;
}

void Dispatch(const std::shared_ptr<const Listeners>& listeners, const Args& args) {
    for (const auto& listener : *listeners) listener(args);
}

}  // namespace

void MsgDispatcher::AddEventListener(std::string_view name, EventHandler handler) {
    if (!handler) return;
    Bus& bus = TheBus();
    auto it = bus.find(name);
    auto next = std::make_shared<Listeners>();
    if (it != bus.end()) *next = *it->second;
    next->push_back(std::move(handler));
    if (it != bus.end())
        it->second = std::move(next);
    else
        bus.emplace(std::string(name), std::move(next));
}

void MsgDispatcher::RemoveEventListener(std::string_view name, const EventHandler& handler) {
    Bus& bus = TheBus();
    auto it = bus.find(name);
    if (it == bus.end()) return;
    const Listeners& current = *it->second;
    auto last = std::find(current.rbegin(), current.rend(), handler);
    if (last == current.rend()) return;
    auto next = std::make_shared<Listeners>(current);
    next->erase(next->begin() + (std::distance(last, current.rend()) - 1));
    if (next->empty())
        bus.erase(it);
    else
        it->second = std::move(next);
}

void MsgDispatcher::SendMessage(std::string_view name, const Args& args) {
    if (auto listeners = Snapshot(name)) Dispatch(listeners, args);
}

void MsgDispatcher::SendMessage(std::string_view name) {
    SendMessage(name, Args());
}

void MsgDispatcher::SendMessageGetKey(std::string_view name, const Args& args) {
    auto listeners = Snapshot(name);
    if (!listeners) return;
    std::vector<std::any> values = args.Values();
    values.emplace_back(std::string(name));
    Dispatch(listeners, Args(std::move(values)));
}

bool MsgDispatcher::HasEventListener(std::string_view name) {
    return Snapshot(name) != nullptr;
}

bool MsgDispatcher::HasEventListener(std::string_view name, const EventHandler& handler) {
    auto listeners = Snapshot(name);
    return listeners &&
           std::find(listeners->begin(), listeners->end(), handler) != listeners->end();
}

void MsgDispatcher::ClearEvent() {
    TheBus().clear();
}

}  // namespace gf
