// GFUILangText: a text of the framework's own templates showing the built-in framework text of
// its key, refreshed when the language changes.
//
//   {"type": "GFUILangText", "fields": {"key": "Sdk_Policy"}}
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/window/ui_lang.h"

namespace gf {

class GFUILangText : public eng::Component, public IUILang {
    ENG_COMPONENT(GFUILangText)
public:
    void fields(eng::Fields& f) override { f.field("key", key_); }

    std::string Key() const override { return key_; }
    // A different key shows its text at once; the same key changes nothing.
    void SetKey(const std::string& key) override;
    // The shown text; empty before the component has started.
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

}  // namespace gf
