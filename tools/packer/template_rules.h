// What each game template must hold, by the classes that bind it. Kinds: "Button", "Image",
// "Text", "RectTransform", "GameObject" (any object), "RawImage", "Canvas", "ScrollView",
// "DynamicList", "UIVideoBtn", "ClipPlayer", "CanvasGroup" and the game's own components.
#pragma once

#include <vector>

namespace packer {

struct OutletRule {
    const char* name;
    const char* kind;
    const char* alsoCarries = nullptr;  // a second component the code reads on that object
};

struct TemplateRule {
    const char* path;  // content path of the template
    std::vector<OutletRule> outlets;
    // Objects (paths below the root) that carry an outlet list of their own, each with these.
    const char* itemsUnder = nullptr;
    std::vector<OutletRule> itemOutlets = {};
    int items = 0;  // how many such objects (0: any)
};

const std::vector<TemplateRule>& GameTemplateRules();

}  // namespace packer
