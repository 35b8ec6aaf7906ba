// Atlases asked for late: when a sprite packed in an atlas is drawn while its atlas is not
// loaded, whoever draws raises a request with the atlas tag and an answer to call with the
// atlas; a subscriber (the game's atlas loader) finds or loads it and answers. The asset layer
// raises them itself for the sprites of an atlas whose bundle it has not open (Assets::resolve).
//
//   auto& hub = eng::AtlasRequests::of(player);
//   int id = hub.subscribe([](const std::string& tag, eng::AtlasRequests::Answer answer) {...});
//   hub.request("Common", [](std::shared_ptr<eng::SpriteAtlas> atlas) {...});
//
// Main thread only. A request nobody hears is answered by no one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/types.h"

namespace eng {

class Player;

// A sprite asked for late whose atlas has not arrived: it has its atlas but no texture yet, and
// draws as nothing; the answer fills it in place.
inline bool awaitingAtlas(const Sprite& sprite) {
    return !sprite.texture && !sprite.atlasTag.empty();
}

class AtlasRequests {
public:
    using Answer = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using Handler = std::function<void(const std::string& tag, Answer answer)>;

    // The player's hub, made on first use.
    static AtlasRequests& of(Player& player);

    int subscribe(Handler handler);
    void unsubscribe(int id);
    // True when a subscriber heard it.
    bool request(const std::string& tag, Answer answer);
    bool heard() const { return !handlers_.empty(); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace eng
