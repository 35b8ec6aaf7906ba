// What each game template must hold, by the classes that bind it. Kinds: "Button", "Image",
// "Text", "RectTransform", "GameObject" (any object), "RawImage", "Canvas", "ScrollView",
// "DynamicList", "UIVideoBtn", "ClipPlayer", "CanvasGroup" and the game's own components.
#pragma once

#include <vector>

namespace packer {

// Counts that follow the tables.
inline constexpr int kBoxes = -1;         // one per code of SettingConfig.initBoxState
inline constexpr int kStarsPlusOne = -2;  // the all-stars tab and one per milk-tea star
inline constexpr int kOrders = -3;        // one per OrdersConfig row

struct OutletRule {
    const char* name;
    const char* kind;
    const char* alsoCarries = nullptr;  // a second component the code reads on that object
};

// A list field of a component on an outlet's object (or the object's children when field is
// null), each entry an object carrying eachKind (for children: their first child does).
struct GroupRule {
    const char* outlet;
    const char* component;
    const char* field;
    const char* eachKind;
    int atLeast = 0;  // or one of the table counts
    int atMost = 0;   // 0: no bound; or one of the table counts
};

// The material on an outlet's image: its effect, the keywords it may switch and the
// properties code sets on it.
struct MaterialRule {
    const char* outlet;
    const char* effect;
    std::vector<const char*> keywords;
    std::vector<const char*> floats;
    std::vector<const char*> vectors;
};

// Clips an outlet's clip player must hold, by asset name.
struct ClipRule {
    const char* outlet;
    std::vector<const char*> clips;
};

// A field of a component on the template's root (or on an outlet's object) that names an
// object carrying kind.
struct FieldRule {
    const char* component;
    const char* field;
    const char* kind;              // "GameObject": any object
    const char* outlet = nullptr;  // the component's object; null: the root
};

struct TemplateRule {
    const char* path;  // content path of the template
    std::vector<OutletRule> outlets;
    // Objects (paths below the root) that carry an outlet list of their own, each with these.
    const char* itemsUnder = nullptr;
    std::vector<OutletRule> itemOutlets = {};
    int items = 0;  // how many such objects (0: any), or one of the table counts
    // A DynamicList outlet whose prefabItem (set, below the root) is the row the list copies.
    const char* listOutlet = nullptr;
    std::vector<OutletRule> rowOutlets = {};
    std::vector<GroupRule> rowGroups = {};  // on the row's outlets
    std::vector<GroupRule> groups = {};
    std::vector<MaterialRule> materials = {};
    std::vector<ClipRule> clips = {};
    std::vector<FieldRule> rootFields = {};
    // The root object's name equals the path's last component, same case (code finds the
    // instance by it).
    bool rootNamedAsPath = false;
    // Direct children of the root the code finds by name.
    std::vector<const char*> rootChildren = {};
    // Components the root must carry (the code reads them, nothing adds them at run time).
    std::vector<const char*> rootComponents = {};
    // Shipped with the program (loaded by path), not in a bundle.
    bool builtin = false;
};

const std::vector<TemplateRule>& GameTemplateRules();

}  // namespace packer
