/*
 * Binds a language key to the text, mesh text or image component on the same object. In each,
 * start and Refresh look the key up in the language module and write the result to the cached
 * target; SetKey does so only for a different key. LangConfigHelper uses the same module without a
 * component.
 */
#include "framework/ui/widgets/lang_components.h"

#include "engine/core/object.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/extension/ui_extension.h"

namespace gf {

namespace {
std::string text(const std::string& key) {
    return GameFrameEntry::GetModule<LangModule>().Get(key);
}
}  // namespace

// UILangText ------------------------------------------------------------------------------

eng::Text* UILangText::Target() {
    // Only a found component is cached, so the lookup is repeated while there is none.
    if (!text_) text_ = eng::Ref<eng::Text>(object().get<eng::Text>());
    return text_.get();
}

void UILangText::start() {
    // Writes the key's text whatever was set before, so a SetValue made before start is
    // overwritten.
    if (auto* t = Target()) t->setText(text(key_));
}

void UILangText::SetKey(const std::string& key) {
    // The same key returns early; use Refresh to write its text again.
    if (key == key_) return;
    key_ = key;
    SetValue(text(key_));
}

std::string UILangText::Value() {
    auto* t = Target();
    return t ? t->text() : std::string();
}

void UILangText::SetValue(const std::string& value) {
    if (auto* t = Target()) t->setText(value);
}

void UILangText::Refresh() {
    // Replaces any text put in by SetValue, since only the key is kept.
    SetValue(text(key_));
}

// MeshLangText ----------------------------------------------------------------------------

eng::MeshTextBase* MeshLangText::Target() {
    if (!text_) {
        if (auto* w = object().get<eng::MeshText>())
            text_ = eng::Ref<eng::Component>(w);
        else if (auto* u = object().get<eng::UiMeshText>())
            text_ = eng::Ref<eng::Component>(u);
    }
    return dynamic_cast<eng::MeshTextBase*>(text_.get());
}

void MeshLangText::start() {
    if (auto* t = Target()) t->setText(text(key_));
}

void MeshLangText::SetKey(const std::string& key) {
    if (key == key_) return;
    key_ = key;
    SetValue(text(key_));
}

std::string MeshLangText::Value() {
    auto* t = Target();
    return t ? t->text() : std::string();
}

void MeshLangText::SetValue(const std::string& value) {
    if (auto* t = Target()) t->setText(value);
}

void MeshLangText::Refresh() {
    SetValue(text(key_));
}

// MLangImage ------------------------------------------------------------------------------

void MLangImage::fields(eng::Fields& f) {
    f.field("key", key_);
    f.field("autoSetSize", autoSetSize);
}

eng::Image* MLangImage::Target() {
    if (!image_) image_ = eng::Ref<eng::Image>(object().get<eng::Image>());
    return image_.get();
}

void MLangImage::Apply(const std::string& sprite, const std::string& atlas) {
    UIExtension::SetSprite(Target(), sprite, atlas, autoSetSize);
}

void MLangImage::SetKey(const std::string& key) {
    if (key == key_) return;
    key_ = key;
    ImagePair pair = GameFrameEntry::GetModule<LangModule>().GetImageData(key_);
    // The pair is read as sprite, then atlas; swapping the two would ask for the wrong names.
    if (Target()) Apply(pair[0], pair[1]);
}

void MLangImage::Refresh() {
    ImagePair pair = GameFrameEntry::GetModule<LangModule>().GetImageData(key_);
    CLog::LogByColor(LogTAG::Lang, "FF0000", "str0:" + pair[0] + " str1:" + pair[1]);
    // A pair without an atlas name leaves the current sprite in place.
    if (Target() && !pair[1].empty()) Apply(pair[0], pair[1]);
}

void MLangImage::start() {
    Target();
    ImagePair pair = GameFrameEntry::GetModule<LangModule>().GetImageData(key_);
    // Same condition as in Refresh, so the template's own sprite stays when the key has no atlas.
    if (Target() && !pair[1].empty()) Apply(pair[0], pair[1]);
}

// LangConfigHelper ------------------------------------------------------------------------

const std::vector<std::string>& LangConfigHelper::Keys() {
    static const std::vector<std::string> keys{"Tip_NoCard",
                                               "Tip_NoBox",
                                               "Tip_NoMargent",
                                               "BoxUnlock_Tip",
                                               "guide_1007",
                                               "finishOrderUI_burger",
                                               "finishOrderUI_pizza",
                                               "illustrateUI_all",
                                               "illustrateUI_downTipPizza",
                                               "illustrateUI_downTipCharacter",
                                               "orignalStartUI_NoAreaTip",
                                               "mainLevelPlayUI_T"};
    return keys;
}

LangModule& LangConfigHelper::LangModule_P() const {
    return GameFrameEntry::GetModule<LangModule>();
}

// Returns a copy in the language current at the call, so callers that keep the string must read it
// again after a switch.
std::string LangConfigHelper::Get(const std::string& key) const {
    return LangModule_P().Get(key);
}

}  // namespace gf
