// The game's own sprite atlases: data assets "UIAtlas/<name>.asset", each in a bundle of its
// own, and one-call setters that load one and pick a sprite by its exact (case-sensitive) name.
//
//   gf::AtlasExtension::SetSpriteNew(icon, "cup_full", "LevelAtlas", true);
//   gf::ButtonExtension::AddRemoveListener(button->onClick, [] { ... });  // the only one now
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/signal.h"

namespace gf {
namespace AtlasSystem {

struct SpriteInfo {
    int AtlasIndex = 0;
    std::shared_ptr<eng::Sprite> sprite;
    std::string spirteName_no_suffix;  // the sprite's name without its file extension
    eng::Vec2 pivot;
    std::string OriSpriteGUID;
};

class Atlas {
public:
    std::vector<std::string> PackablesGUIDs;  // build-time bookkeeping; not read at run time
    std::vector<std::string> TexturesAssetPaths;
    std::vector<SpriteInfo> spriteInfos;
    std::string name;

    // The data asset over a packed atlas: one entry per sprite, in name order.
    static std::shared_ptr<Atlas> From(const eng::SpriteAtlas& packed);
    const std::string& GetAtlasName() const { return name; }
    // The first entry named exactly `spriteName`; none without one.
    std::shared_ptr<eng::Sprite> GetSprite(const std::string& spriteName) const;
};

}  // namespace AtlasSystem

// Where a sprite came from, kept with an object; nothing reads it at run time.
class AtlasSprite : public eng::Component {
    ENG_COMPONENT(AtlasSprite)
public:
    std::string atlasName, spriteName;
    void fields(eng::Fields& f) override {
        f.field("atlasName", atlasName);
        f.field("spriteName", spriteName);
    }
};

class AtlasExtension {
public:
    // The asset path of an atlas: "UIAtlas/" + name + ".asset".
    static std::string AtlasPath(const std::string& uiAtlas);
    // Sets the sprite when the atlas arrives (a target destroyed by then is left alone); an
    // atlas without the name sets none. A failed load warns and keeps the old sprite.
    static void SetSpriteNew(eng::Image* image, const std::string& spriteName,
                             const std::string& uiAtlas, bool autoSetSize);
    static void SetSpriteNowNew(eng::Image* image, const std::string& spriteName,
                                const std::string& uiAtlas, bool autoSetSize);
    static void SetSpriteImageNew(eng::SpriteRenderer* renderer, const std::string& spriteName,
                                  const std::string& uiAtlas);
};

class ButtonExtension {
public:
    // Drops every listener code added, then adds action: it is the only one afterwards.
    template <class... A>
    static void AddRemoveListener(eng::Signal<A...>& event,
                                  std::type_identity_t<std::function<void(A...)>> action) {
        event.removeAllListeners();
        event.addListener(std::move(action));
    }
    static void AddRemoveListener(eng::Button* button, std::function<void()> action) {
        if (button) AddRemoveListener(button->onClick, std::move(action));
    }
};

}  // namespace gf
