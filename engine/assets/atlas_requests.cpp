/*
 * Keeps a per-player list of subscribers and passes each atlas request to them in the order they
 * subscribed.
 */
#include "engine/assets/atlas_requests.h"

#include "engine/core/player.h"

namespace eng {

AtlasRequests& AtlasRequests::of(Player& player) {
    if (auto* hub = player.get<AtlasRequests>()) return *hub;
    return player.set(std::make_shared<AtlasRequests>());
}

int AtlasRequests::subscribe(Handler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void AtlasRequests::unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

bool AtlasRequests::request(const std::string& tag, Answer answer) {
    // Handlers run from the copy, so one unsubscribed during the loop still hears this request.
    // With several subscribers, the answer may be called more than once.
    auto handlers = handlers_;  // a handler may unsubscribe
    for (auto& e : handlers) e.handler(tag, answer);
    return !handlers.empty();
}

}  // namespace eng
