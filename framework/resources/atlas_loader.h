// Answers the engine's late atlas requests in the bundle-manifest mode: from a bundle that is
// already loaded, or by loading the atlas bundle again and answering when it arrives.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/atlas_requests.h"
#include "engine/core/component.h"
#include "framework/resources/resources_info.h"

namespace gf {

class AtlasLoader : public eng::Component {
    ENG_COMPONENT(AtlasLoader)
public:
    static inline bool IsDisabled = false;
    bool isAutoLoaderAtlas = true;

    void fields(eng::Fields& f) override { f.field("isAutoLoaderAtlas", isAutoLoaderAtlas); }

    void OnAtlasRequested(const std::string& tag, eng::AtlasRequests::Answer answer);
    std::shared_ptr<eng::SpriteAtlas> TryGetLoadedAtlas(const std::string& bundleName,
                                                        const std::string& assetName);
    void OnAtlasReloaded(std::shared_ptr<ResourcesInfo> handle);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // The waiting answer of each atlas being reloaded (a later request of the same atlas
    // replaces it): reloads of two atlases at once each answer their own.
    std::map<std::string, eng::AtlasRequests::Answer, std::less<>> pendingCallbacks_;
    int subscription_ = 0;
};

}  // namespace gf
