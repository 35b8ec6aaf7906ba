// Template and scene data as their files hold it: parsed with the nesting bound, then built
// (and validated) with the engine's components registered.
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/json_read.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(templates_scenes) {
    gf_fuzz::quietLog();
    static const eng::ComponentRegistry registry = [] {
        eng::ComponentRegistry r;
        eng::registerUiComponents(r);
        eng::registerAudioComponents(r);
        eng::registerRenderComponents(r);
        eng::registerInputComponents(r);
        eng::registerAnimComponents(r);
        return r;
    }();
    std::string error;
    auto doc = eng::parseJson(gf_fuzz::text(data, size), error);
    if (!doc) return 0;
    eng::validateTemplate(*doc, "fuzz.prefab", registry);
    eng::buildTemplate(*doc, "fuzz.prefab", error);
    // A scene: its roots are templates.
    if (doc->is_object())
        if (auto roots = doc->find("roots"); roots != doc->end() && roots->is_array())
            for (const auto& root : *roots) eng::validateTemplate(root, "fuzz.scene", registry);
    return 0;
}
