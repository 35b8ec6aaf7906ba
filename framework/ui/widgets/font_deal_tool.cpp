/*
 * Keeps a reference to the current tool and uses it to swap fonts below a given root.
 * ChangeFontIfAny goes through I() to ChangeFont, which runs the same swap for both mesh text
 * types.
 */
#include "framework/ui/widgets/font_deal_tool.h"

#include "engine/core/object.h"
#include "engine/meshtext/mesh_text.h"
#include "framework/media/lang/lang_module.h"

namespace gf {

namespace {
eng::Ref<FontDealTool>& instance() {
    static eng::Ref<FontDealTool> tool;
    return tool;
}

template <class T>
void swapFont(eng::Object& root, FontDealTool& tool) {
    for (T* text : root.getAllInChildren<T>(true)) {
        // Read before setFont, so the lookup uses the material the text had until now.
        std::string name = text->sharedMaterialName();
        text->setFont(tool.tMP_FontAssetKO.shared());
        if (name.empty()) continue;
        // The first equal name wins: a match at index 2 takes materialEffKO[2]. If that list is
        // shorter, no material is set here.
        for (std::size_t k = 0; k < tool.materialEffName.size(); ++k)
            if (tool.materialEffName[k] == name) {
                if (k < tool.materialEffKO.size())
                    text->setSharedMaterial(tool.materialEffKO[k].shared());
                break;
            }
    }
}
}  // namespace

FontDealTool* FontDealTool::I() {
    return instance().get();
}

void FontDealTool::ChangeFontIfAny(eng::Object& root) {
    if (FontDealTool* tool = I()) tool->ChangeFont(root);
}

void FontDealTool::fields(eng::Fields& f) {
    f.field("tMP_FontAssetKO", tMP_FontAssetKO);
    f.field("materialEffName", materialEffName);
    f.field("materialEffKO", materialEffKO);
}

void FontDealTool::awake() {
    instance() = eng::Ref<FontDealTool>(this);
}

void FontDealTool::onDestroy() {
    // A tool that awoke later has replaced this one and must stay registered.
    if (instance().get() == this) instance() = nullptr;
}

void FontDealTool::ChangeFont(eng::Object& root) {
    if (LangModule::LangTypeStatic != ELangType::KO || !tMP_FontAssetKO) return;
    swapFont<eng::MeshText>(root, *this);
    swapFont<eng::UiMeshText>(root, *this);
}

}  // namespace gf
