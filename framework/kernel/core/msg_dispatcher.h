// The process-wide event bus: listeners by event name (exact, case-sensitive), each taking the
// argument array sent with the event (which may be the null array).
//
//   auto h = gf::MsgDispatcher::EventHandler::Bind(this, &Shop::OnPause);
//   gf::MsgDispatcher::AddEventListener(gf::GlobalEventType::GamePause, h);
//   gf::MsgDispatcher::SendMessage(gf::GlobalEventType::GamePause, gf::Args::Of(true));
//   gf::MsgDispatcher::RemoveEventListener(gf::GlobalEventType::GamePause, h);
//
// - The same handler added twice runs twice; a removal takes out its last occurrence
//   (handler identity: see handler.h).
// - A send calls the listeners registered when it begins, in registration order; listeners
//   added or removed during the send take effect from the next send on.
// - A listener that throws stops the listeners behind it; the exception reaches the sender.
// Main thread only.
#pragma once

#include <string_view>

#include "framework/kernel/core/args.h"
#include "framework/kernel/core/handler.h"

namespace gf {

class MsgDispatcher {
public:
    using EventHandler = Handler<void(const Args&)>;

    // An empty handler is ignored.
    static void AddEventListener(std::string_view name, EventHandler handler);
    static void RemoveEventListener(std::string_view name, const EventHandler& handler);
    static void SendMessage(std::string_view name, const Args& args);
    // Sends the null array.
    static void SendMessage(std::string_view name);
    // Sends a copy of args with the event name appended as a std::string.
    static void SendMessageGetKey(std::string_view name, const Args& args);
    static bool HasEventListener(std::string_view name);
    // Whether this very handler (by identity) listens to name.
    static bool HasEventListener(std::string_view name, const EventHandler& handler);
    // Drops every listener of every event.
    static void ClearEvent();
};

}  // namespace gf
