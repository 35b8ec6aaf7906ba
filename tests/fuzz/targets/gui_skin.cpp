// A GUI skin's JSON read into its styles, and the skin the GUI makes of it.
#include "engine/assets/gui_skin.h"
#include "engine/core/json_read.h"
#include "engine/gui/gui.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(gui_skin) {
    gf_fuzz::quietLog();
    std::string error;
    auto doc = eng::parseJson(gf_fuzz::text(data, size), error);
    if (!doc) return 0;
    // Names beginning "missing" resolve to nothing, every other one to an empty asset.
    auto resolve = [](const std::string& name,
                      std::string_view kind) -> std::shared_ptr<eng::Asset> {
        if (name.starts_with("missing")) return nullptr;
        if (kind == eng::Font::kKind) return std::make_shared<eng::Font>();
        return std::make_shared<eng::Texture>();
    };
    if (auto skin = eng::readGuiSkin(*doc, resolve, error)) eng::gui::makeSkin(*skin);
    return 0;
}
