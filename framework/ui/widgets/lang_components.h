// Language-bound texts and images of window templates, each holding one language key:
// UILangText (a UI text), MeshLangText (a mesh text, scene variant first; it does not follow
// language switches: it changes when its key is set or Refresh is called) and MLangImage (the
// key's sprite through UIExtension::SetSprite). LangConfigHelper reads the game's fixed texts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/ui/image.h"
#include "framework/ui/window/ui_lang.h"

namespace gf {

class LangModule;

class UILangText : public eng::Component, public IUILang {
    ENG_COMPONENT(UILangText)
public:
    void fields(eng::Fields& f) override { f.field("key", key_); }
    std::string Key() const override { return key_; }
    void SetKey(const std::string& key) override;
    std::string Value() override;
    void SetValue(const std::string& value) override;
    void Refresh() override;

protected:
    void start() override;

private:
    eng::Text* Target();
    std::string key_;
    eng::Ref<eng::Text> text_;
};

class MeshLangText : public eng::Component {
    ENG_COMPONENT(MeshLangText)
public:
    void fields(eng::Fields& f) override { f.field("key", key_); }
    std::string Key() const { return key_; }
    void SetKey(const std::string& key);
    std::string Value();
    void SetValue(const std::string& value);
    void Refresh();

protected:
    void start() override;

private:
    eng::MeshTextBase* Target();
    std::string key_;
    eng::Ref<eng::Component> text_;
};

class MLangImage : public eng::Component, public IUILang {
    ENG_COMPONENT(MLangImage)
public:
    bool autoSetSize = true;
    void fields(eng::Fields& f) override;
    eng::Image* Target();
    std::string Key() const override { return key_; }
    void SetKey(const std::string& key) override;
    std::string Value() override { return value_; }
    void SetValue(const std::string& value) override { value_ = value; }
    void Refresh() override;

protected:
    void start() override;

private:
    // The module's stored pair is [sprite, atlas] for this reader.
    void Apply(const std::string& sprite, const std::string& atlas);
    std::string key_, value_;
    eng::Ref<eng::Image> image_;
};

// The game's fixed texts, each the current language's text of the key named like it. The
// language module is looked up at every read, so a helper kept across a restart of the modules
// reads the live one.
class LangConfigHelper {
public:
    // Every key the helper reads (the content validator checks each has a row).
    static const std::vector<std::string>& Keys();
    LangModule& LangModule_P() const;
    std::string Tip_NoCard() const { return Get("Tip_NoCard"); }
    std::string Tip_NoBox() const { return Get("Tip_NoBox"); }
    std::string Tip_NoMargent() const { return Get("Tip_NoMargent"); }
    // A format with one placeholder: the order index that opens the box.
    std::string BoxUnlock_Tip() const { return Get("BoxUnlock_Tip"); }
    std::string guide_1007() const { return Get("guide_1007"); }
    std::string finishOrderUI_burger() const { return Get("finishOrderUI_burger"); }
    std::string finishOrderUI_pizza() const { return Get("finishOrderUI_pizza"); }
    std::string illustrateUI_all() const { return Get("illustrateUI_all"); }
    std::string illustrateUI_downTipPizza() const { return Get("illustrateUI_downTipPizza"); }
    std::string illustrateUI_downTipCharacter() const {
        return Get("illustrateUI_downTipCharacter");
    }
    std::string orignalStartUI_NoAreaTip() const { return Get("orignalStartUI_NoAreaTip"); }
    // A format with two placeholders.
    std::string mainLevelPlayUI_T() const { return Get("mainLevelPlayUI_T"); }

private:
    std::string Get(const std::string& key) const;
};

}  // namespace gf
