// A bundle from bytes, every asset of its index decoded.
#include <vector>

#include "engine/assets/bundle.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(bundle_bytes) {
    gf_fuzz::quietLog();
    std::string error;
    auto bundle = eng::Bundle::openBytes(std::vector<std::uint8_t>(data, data + size), error);
    if (!bundle) return 0;
    for (const auto& name : bundle->assetNames()) {
        // Each asset is asked for under each kind, fitting or not, so a decoder also meets data
        // meant for another. A refused load is an expected result, so its message is dropped.
        for (const auto* kind : {"", "texture", "sprite", "atlas", "font", "audio", "text",
                                 "material", "template", "scene", "animation", "manifest"}) {
            std::string why;
            bundle->load(name, kind, &why);
        }
    }
    bundle->sceneNames();
    return 0;
}
