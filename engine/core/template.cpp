/*
 * Turns JSON into object trees and live trees into JSON, and uses JSON again as the carrier when a
 * live object is deep-copied. Components describe their data through fields(), and the Writer or
 * Reader passed in decides whether that call saves or loads. Loading runs in order: objects and
 * components, then transforms, then component fields, then afterFields(), so a reference can name
 * an object anywhere in the tree. A live copy writes each component's fields and reads them into
 * the new tree, with CopyTables carrying what a path cannot express. Reader gathers errors as it
 * goes; a template with errors yields no tree, while a live copy logs them and is still placed.
 */
#include "engine/core/template.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/files/safe_path.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace eng {

using nlohmann::json;

// Two hex digits make one channel: 7 characters run the loop three times and leave alpha at its
// preset 255, 9 characters run it four times. "#FF8000" becomes (1, 128/255, 0, 1). out is
// assigned only after every pair has parsed, so a malformed text leaves the caller's colour as it
// was.
bool parseColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        auto part = text.substr(1 + i * 2, 2);
        auto [p, ec] = std::from_chars(part.data(), part.data() + 2, v[i], 16);
        // from_chars also succeeds when only the first character is a digit, so the end pointer is
        // checked too: "1G" parses as 1 but stops one character short.
        if (ec != std::errc() || p != part.data() + 2) return false;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

namespace {

// Clamping first keeps values outside 0..1 within two hex digits; 0.5 gives lround(127.5) = 128,
// written as 80. The '#', eight digits and the terminating zero fill the ten bytes of buf exactly.
std::string colorText(Color c) {
    auto b = [](float f) { return static_cast<unsigned>(std::lround(clamp01(f) * 255)); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// References that cannot be written as template paths, when copying live objects.
struct CopyTables {
    // Writer appends an entry and stores its position, as in {"$object": 0}; Reader looks it up by
    // that number. Entries must therefore keep their order between writing and reading.
    std::vector<Ref<Object>> objects;
    std::vector<Ref<Component>> components;
    // Loaded assets are shared between original and copy this way, without asking the resolver
    // again.
    std::vector<std::shared_ptr<Asset>> assets;
};

// Path of target relative to root: "." for the root, empty when outside.
std::optional<std::string> relativePath(const Object& root, const Object* target) {
    // An engaged but empty string means there is no target, which callers must keep apart from
    // nullopt, meaning the target lies outside root.
    if (!target) return std::string();
    if (target == &root) return std::string(".");
    std::string p;
    // Climbs from the target, putting each name in front, so a Label inside a Panel gives
    // "Panel/Label". Root's own name is left out. Running out of parents shows that the target is
    // outside.
    for (const Object* o = target; o; o = o->parent()) {
        if (o == &root) return p;
        p = p.empty() ? o->name() : o->name() + "/" + p;
    }
    return std::nullopt;
}

// Sibling-unique paths are not guaranteed by authors; copies use index paths instead.
std::string indexPath(const Object& root, const Object* target) {
    // Sibling numbers are collected from the target upwards and written in reverse, so the path
    // reads from the root down. A target with sibling index 0, under a child of root with index 2,
    // collects 0, 2 and becomes "#/2/0".
    if (target == &root) return "#";
    std::vector<int> idx;
    for (const Object* o = target; o && o != &root; o = o->parent())
        idx.push_back(o->siblingIndex());
    std::string p = "#";
    for (auto it = idx.rbegin(); it != idx.rend(); ++it) p += "/" + std::to_string(*it);
    return p;
}

// Reverses indexPath; p must begin with '#'. Each turn drops a '/', reads the number up to the
// next one and steps to that child, so "#/2/0" visits child 2 and then its child 0. A bare "#"
// skips the loop and gives root. A null child ends the walk and becomes the result.
Object* resolveIndexPath(Object& root, std::string_view p) {
    Object* o = &root;
    p.remove_prefix(1);
    while (!p.empty() && o) {
        p.remove_prefix(1);
        auto slash = p.find('/');
        auto part = p.substr(0, slash);
        int i = 0;
        std::from_chars(part.data(), part.data() + part.size(), i);
        o = o->child(static_cast<std::size_t>(i));
        p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash);
    }
    return o;
}

// Saves fields into node in one of two modes. With tables it serves a live copy: references inside
// root become index paths and those outside become table entries. Without tables it produces
// template JSON, where a reference leaving root loses its target. The node, the root and the
// tables are not owned and must outlive the writer.
class Writer final : public Fields {
public:
    Writer(json& node, const Object& root, CopyTables* tables)
        : node_(node), root_(root), tables_(tables) {}
    bool reading() const override { return false; }

    void field(std::string_view n, bool& v) override { at(n) = v; }
    void field(std::string_view n, int& v) override { at(n) = v; }
    void field(std::string_view n, std::int64_t& v) override { at(n) = v; }
    void field(std::string_view n, float& v) override { at(n) = v; }
    void field(std::string_view n, double& v) override { at(n) = v; }
    void field(std::string_view n, std::string& v) override { at(n) = v; }
    void field(std::string_view n, Vec2& v) override { at(n) = {v.x, v.y}; }
    void field(std::string_view n, Vec3& v) override { at(n) = {v.x, v.y, v.z}; }
    void field(std::string_view n, Vec4& v) override { at(n) = {v.x, v.y, v.z, v.w}; }
    void field(std::string_view n, Quat& v) override { at(n) = {v.x, v.y, v.z, v.w}; }
    void field(std::string_view n, Color& v) override { at(n) = colorText(v); }
    void field(std::string_view n, Rect& v) override { at(n) = {v.x, v.y, v.width, v.height}; }
    void field(std::string_view n, Ref<Object>& v) override { at(n) = objectRef(v.get()); }
    void componentRef(std::string_view n, Ref<Component>& v, Accepts) override {
        Component* c = v.get();
        if (!c) {
            at(n) = nullptr;
        } else if (tables_ && !relativePath(root_, &c->object())) {
            // A component outside the copied tree has no counterpart in the copy, so the copy has
            // to point at the same live component as the original.
            tables_->components.push_back(v);
            at(n) = json{{"$component", tables_->components.size() - 1}};
        } else {
            // The type name goes along with the path because an object can hold several
            // components. For a template, a component outside root gets a null object here, which
            // Reader takes as no reference.
            at(n) = json{{"object", objectRef(&c->object())}, {"type", c->typeName()}};
        }
    }
    void field(std::string_view n, AssetRefBase& v) override {
        // A copy carries both the loaded asset and its path, so both parts of the reference are
        // restored. Otherwise the path alone is written, with null standing for an empty one.
        if (tables_ && v.asset) {
            tables_->assets.push_back(v.asset);
            at(n) = json{{"$asset", tables_->assets.size() - 1}, {"path", v.path}};
        } else {
            at(n) = v.path.empty() ? json(nullptr) : json(v.path);
        }
    }
    // The size is already known when writing, so the resize callback is ignored. Each element
    // starts as an empty object; an item that writes under an empty name replaces it with a plain
    // value, which is how a list such as [1, 2] comes about.
    void list(std::string_view n, std::size_t size, const std::function<void(std::size_t)>&,
              const std::function<void(std::size_t, Fields&)>& item) override {
        json arr = json::array();
        for (std::size_t i = 0; i < size; ++i) {
            json e = json::object();
            Writer w(e, root_, tables_);
            item(i, w);
            arr.push_back(std::move(e));
        }
        at(n) = std::move(arr);
    }
    void group(std::string_view n, const std::function<void(Fields&)>& body) override {
        json e = json::object();
        Writer w(e, root_, tables_);
        body(w);
        at(n) = std::move(e);
    }
    // Keys become member names, so of two equal keys only the later value would remain.
    void map(std::string_view n, std::vector<std::string>& keys,
             const std::function<void(std::size_t)>&,
             const std::function<void(std::size_t, Fields&)>& item) override {
        json obj = json::object();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            json e = json::object();
            Writer w(e, root_, tables_);
            item(i, w);
            obj[keys[i]] = std::move(e);
        }
        at(n) = std::move(obj);
    }

private:
    // An empty name addresses the node itself, not a member of it. Reader's peek() follows the
    // same convention, and the two must stay in step.
    json& at(std::string_view n) { return n.empty() ? node_ : node_[std::string(n)]; }
    json objectRef(const Object* o) {
        if (!o) return nullptr;
        if (tables_) {
            // The name path only serves as an inside-or-outside test here; what gets stored is the
            // index path, which still tells siblings with equal names apart.
            if (relativePath(root_, o)) return indexPath(root_, o);
            tables_->objects.push_back(Ref<Object>(const_cast<Object*>(o)));
            return json{{"$object", tables_->objects.size() - 1}};
        }
        auto p = relativePath(root_, o);
        return p ? json(*p) : json(nullptr);
    }

    json& node_;
    const Object& root_;
    CopyTables* tables_;
};

// Loads fields from node. A missing member is no error and leaves the variable untouched, so a
// component's defaults survive. A value of the wrong type adds an error and reading goes on with
// the next field. where_ grows with nesting, giving messages such as "Menu/Button.items[2].size:
// expected a number ...".
class Reader final : public Fields {
public:
    Reader(const json& node, Object& root, std::string where, std::vector<std::string>& errors,
           const CopyTables* tables, bool resolveAssets)
        : node_(node),
          root_(root),
          where_(std::move(where)),
          errors_(errors),
          tables_(tables),
          resolveAssets_(resolveAssets) {}
    bool reading() const override { return true; }

    // Names of the object's members this pass read; the rest are unknown fields.
    std::vector<std::string> seen;
    bool readWhole_ = false;

    void field(std::string_view n, bool& v) override {
        if (auto* j = get(n)) j->is_boolean() ? void(v = j->get<bool>()) : bad(n, "a boolean");
    }
    void field(std::string_view n, int& v) override {
        if (auto* j = get(n))
            toInt(*j, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                ? void()
                : bad(n, "an integer");
    }
    void field(std::string_view n, std::int64_t& v) override {
        if (auto* j = get(n))
            j->is_number_integer() ? void(v = j->get<std::int64_t>()) : bad(n, "an integer");
    }
    void field(std::string_view n, float& v) override {
        if (auto* j = get(n)) toFloat(*j, v) ? void() : bad(n, "a number within the float range");
    }
    void field(std::string_view n, double& v) override {
        // A json number built in memory can hold infinity or NaN, so testing the type alone would
        // let them through.
        if (auto* j = get(n))
            j->is_number() && std::isfinite(j->get<double>()) ? void(v = j->get<double>())
                                                              : bad(n, "a number that is finite");
    }
    void field(std::string_view n, std::string& v) override {
        if (auto* j = get(n)) j->is_string() ? void(v = j->get<std::string>()) : bad(n, "a string");
    }
    void field(std::string_view n, Vec2& v) override {
        float f[2];
        if (numbers(n, f, 2, 2)) v = {f[0], f[1]};
    }
    void field(std::string_view n, Vec3& v) override {
        float f[3];
        if (numbers(n, f, 3, 3)) v = {f[0], f[1], f[2]};
    }
    void field(std::string_view n, Vec4& v) override {
        float f[4];
        if (numbers(n, f, 4, 4)) v = {f[0], f[1], f[2], f[3]};
    }
    void field(std::string_view n, Quat& v) override {
        // The length decides the meaning, so it is looked at before reading: three numbers are
        // Euler angles, four are x, y, z, w as Writer saves them. Other shapes go to the
        // four-number call, which reports them, while a missing field passes silently.
        auto* j = peek(n);
        float f[4];
        if (j && j->is_array() && j->size() == 3) {
            if (numbers(n, f, 3, 3)) v = Quat::euler({f[0], f[1], f[2]});
        } else if (numbers(n, f, 4, 4)) {
            v = {f[0], f[1], f[2], f[3]};
        }
    }
    void field(std::string_view n, Color& v) override {
        auto* j = peek(n);
        // peek() does not record the name, so get() is called below for that effect alone; without
        // it checkUnknown() would report the field as unknown.
        if (j && j->is_string()) {
            get(n);
            if (!parseColor(j->get<std::string>(), v))
                bad(n, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        // Alpha is preset to 1, so [1, 0, 0] reads as opaque red.
        float f[4] = {1, 1, 1, 1};
        if (numbers(n, f, 3, 4)) v = {f[0], f[1], f[2], f[3]};
    }
    void field(std::string_view n, Rect& v) override {
        float f[4];
        if (numbers(n, f, 4, 4)) v = {f[0], f[1], f[2], f[3]};
    }
    void field(std::string_view n, Ref<Object>& v) override {
        auto* j = get(n);
        if (!j) return;
        Object* o = nullptr;
        if (objectRef(n, *j, o)) v = Ref<Object>(o);
    }
    void componentRef(std::string_view n, Ref<Component>& v, Accepts accepts) override {
        auto* j = get(n);
        if (!j) return;
        // Table entries count only during a live copy. In template data tables_ is null, so such
        // an object goes on to the check below and is rejected for having no "object" member.
        if (j->is_object() && j->contains("$component") && tables_) {
            v = tables_->components.at(j->at("$component").get<std::size_t>());
            return;
        }
        // A plain path is the short form: the value itself names the object and type stays empty.
        const json* objectPart = j;
        std::string type;
        if (j->is_object()) {
            if (!j->contains("object")) return bad(n, "{\"object\": path, \"type\": name}");
            objectPart = &j->at("object");
            if (j->contains("type") && j->at("type").is_string())
                type = j->at("type").get<std::string>();
        }
        Object* o = nullptr;
        if (!objectRef(n, *objectPart, o)) return;
        if (!o) {
            v.reset();
            return;
        }
        Component* found = nullptr;
        // Takes the first live component that passes the field's own filter and, if a type was
        // given, has exactly that type name. With the short form the filter decides alone.
        for (auto& c : o->components())
            if (!c->destroyed() && accepts(*c) && (type.empty() || c->typeName() == type)) {
                found = c.get();
                break;
            }
        if (!found)
            return error(n, "no matching component" + (type.empty() ? "" : " " + type) + " on '" +
                                o->path() + "'");
        v = Ref<Component>(found);
    }
    void field(std::string_view n, AssetRefBase& v) override {
        auto* j = get(n);
        if (!j) return;
        if (j->is_null()) {
            v.path.clear();
            v.asset.reset();
            return;
        }
        if (j->is_object() && j->contains("$asset") && tables_) {
            v.asset = tables_->assets.at(j->at("$asset").get<std::size_t>());
            v.path = j->value("path", "");
            return;
        }
        if (!j->is_string()) return bad(n, "an asset path");
        // The path is stored before any lookup. With no resolver, or with resolveAssets_ off, the
        // field still knows its path while the asset stays empty, and no error is raised.
        v.path = j->get<std::string>();
        v.asset.reset();
        if (v.path.empty()) return;
        if (!staysInside(v.path)) {
            // The refused path moves into the message and the field is left empty, so the
            // component does not keep it.
            std::string refused = std::move(v.path);
            v.path.clear();
            return error(n, "asset path leaves the content folder: " + refused);
        }
        auto& resolver = Player::hasCurrent() ? Player::current().assetResolver() : nullResolver();
        if (!resolver || !resolveAssets_) return;
        v.asset = resolver(v.path, v.kind());
        if (!v.asset) error(n, "asset not found: " + v.path + " (" + std::string(v.kind()) + ")");
    }
    void list(std::string_view n, std::size_t, const std::function<void(std::size_t)>& resize,
              const std::function<void(std::size_t, Fields&)>& item) override {
        auto* j = get(n);
        if (!j) return;
        if (!j->is_array()) return bad(n, "a list");
        // Resizing comes first because item(i) writes into an element that must already exist. An
        // empty JSON list resizes to 0 and reads nothing.
        resize(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            Reader r((*j)[i], root_, where_ + "." + std::string(n) + "[" + std::to_string(i) + "]",
                     errors_, tables_, resolveAssets_);
            item(i, r);
            r.checkUnknown();
        }
    }
    void group(std::string_view n, const std::function<void(Fields&)>& body) override {
        auto* j = get(n);
        if (!j) return;
        if (!j->is_object()) return bad(n, "a record");
        // A nested record gets a Reader of its own, so names seen at this level are not mixed up
        // with those of the parent.
        Reader r(*j, root_, where_ + "." + std::string(n), errors_, tables_, resolveAssets_);
        body(r);
        r.checkUnknown();
    }
    void map(std::string_view n, std::vector<std::string>& keys,
             const std::function<void(std::size_t)>& resize,
             const std::function<void(std::size_t, Fields&)>& item) override {
        auto* j = get(n);
        if (!j) return;
        if (!j->is_object()) return bad(n, "a map");
        // The keys are replaced, not merged. Both loops go through the same unchanged JSON object
        // in the same order, so keys[i] belongs to the value handed to item(i).
        keys.clear();
        for (auto& [k, val] : j->items()) keys.push_back(k);
        resize(keys.size());
        std::size_t i = 0;
        for (auto& [k, val] : j->items()) {
            Reader r(val, root_, where_ + "." + std::string(n) + "[" + k + "]", errors_, tables_,
                     resolveAssets_);
            item(i++, r);
        }
    }

    // Call this only after the fields have been read, because seen fills up during that pass. It
    // catches a misspelt name, which get() treats simply as a missing field.
    void checkUnknown() {
        // A list element read whole (an asset or component reference) has no fields of its own.
        if (!node_.is_object() || readWhole_) return;
        for (auto& [k, val] : node_.items())
            if (std::find(seen.begin(), seen.end(), k) == seen.end()) error(k, "unknown field");
    }

private:
    // Gives the asset field an empty resolver to bind its reference to when there is no current
    // player. It is static so that the reference stays valid.
    static const Player::AssetResolver& nullResolver() {
        static const Player::AssetResolver none;
        return none;
    }

    // Looks a value up without recording it, for callers that must know its shape before choosing
    // how to read it. Null means the field is missing; a JSON null is still returned as a value.
    const json* peek(std::string_view n) const {
        if (n.empty()) return &node_;
        if (!node_.is_object()) return nullptr;
        auto it = node_.find(std::string(n));
        return it == node_.end() ? nullptr : &*it;
    }
    // The name is recorded even when the member is absent, which does no harm since checkUnknown()
    // goes through the members that exist.
    const json* get(std::string_view n) {
        if (!n.empty())
            seen.emplace_back(n);
        else
            readWhole_ = true;
        return peek(n);
    }
    // out needs room for maxCount floats. Slots beyond the end of a shorter list keep what the
    // caller put there. A failure can come after some slots were filled, so callers use out only
    // when the result is true.
    bool numbers(std::string_view n, float* out, std::size_t minCount, std::size_t maxCount) {
        auto* j = get(n);
        if (!j) return false;
        if (!j->is_array() || j->size() < minCount || j->size() > maxCount) {
            bad(n, "a list of " + std::to_string(minCount) + " numbers");
            return false;
        }
        for (std::size_t i = 0; i < j->size(); ++i) {
            if (!toFloat((*j)[i], out[i])) {
                bad(n, "numbers within the float range");
                return false;
            }
        }
        return true;
    }
    // True with a null out means a deliberate empty reference, written as null or "". False means
    // an error was recorded and the caller leaves its field alone.
    bool objectRef(std::string_view n, const json& j, Object*& out) {
        out = nullptr;
        if (j.is_null()) return true;
        if (j.is_object() && j.contains("$object") && tables_) {
            out = tables_->objects.at(j.at("$object").get<std::size_t>()).get();
            return true;
        }
        if (!j.is_string()) {
            bad(n, "an object path");
            return false;
        }
        auto p = j.get<std::string>();
        if (p.empty()) return true;
        // All three forms start at root_: "." is the root itself, a leading '#' marks an index
        // path, and other text is searched for by name.
        if (p == ".")
            out = &root_;
        else if (p[0] == '#')
            out = resolveIndexPath(root_, p);
        else
            out = root_.find(p);
        if (!out) {
            error(n, "reference to missing object '" + p + "'");
            return false;
        }
        return true;
    }
    void bad(std::string_view n, const std::string& expected) { error(n, "expected " + expected); }
    void error(std::string_view n, const std::string& what) {
        errors_.push_back(where_ + (n.empty() ? "" : "." + std::string(n)) + ": " + what);
    }

    const json& node_;
    Object& root_;
    std::string where_;
    std::vector<std::string>& errors_;
    const CopyTables* tables_;
    bool resolveAssets_;
};

// One component waiting for its fields. Both pointers are borrowed: component lives in the tree
// being built and fields points into the source JSON, so both must outlive the list. fields is
// null when the entry has none.
struct Pending {
    Component* component;
    const json* fields;
    std::string where;
};

// Pass one: the objects and their components, no fields yet.
std::shared_ptr<Object> buildNode(const json& node, const std::string& where,
                                  const ComponentRegistry& registry, std::vector<Pending>& pending,
                                  std::vector<std::string>& errors, Object* parent, int depth) {
    if (!node.is_object()) {
        errors.push_back(where + ": expected an object");
        return nullptr;
    }
    // Limits the recursion, since each level of children adds a call; the root is depth 0.
    if (depth >= kMaxJsonDepth) {
        errors.push_back(where + ": children nested deeper than " + std::to_string(kMaxJsonDepth) +
                         " levels");
        return nullptr;
    }
    // A bad name is reported but the object is still built as "Object", so errors further down are
    // found in the same run.
    std::string name = "Object";
    if (auto it = node.find("name"); it != node.end() && !it->is_string())
        errors.push_back((where.empty() ? "" : where + "/") + "name: expected a text");
    else if (it != node.end())
        name = it->get<std::string>();
    std::string path = where.empty() ? name : where + "/" + name;
    auto o = Object::createDetached(name);
    if (parent) {
        o->setParent(parent, false);
    }
    // Reports a key only if it is present with the wrong type; an absent key is fine and keeps the
    // default.
    auto expect = [&](const char* key, bool ok, const char* what) {
        if (node.contains(key) && !ok) errors.push_back(path + "." + key + ": expected " + what);
    };
    expect("active", node.value("active", json(true)).is_boolean(), "a boolean");
    // The toInt call below both checks the value and fills layer, which is why layer is declared
    // ahead of it and applied afterwards.
    int layer = 0;
    expect("layer",
           !node.contains("layer") || toInt(node["layer"], layer, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()),
           "an integer");
    expect("tag", node.value("tag", json("")).is_string(), "a string");
    if (auto it = node.find("active"); it != node.end() && it->is_boolean())
        o->setActive(it->get<bool>());
    if (node.contains("layer")) o->setLayer(layer);
    if (auto it = node.find("tag"); it != node.end() && it->is_string())
        o->setTag(it->get<std::string>());
    // A new key in the format has to be added to this list as well, or templates using it will be
    // rejected.
    for (auto& [k, v] : node.items())
        if (k != "name" && k != "active" && k != "layer" && k != "tag" && k != "transform" &&
            k != "components" && k != "children")
            errors.push_back(path + "." + k + ": unknown key");
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            errors.push_back(path + ".components: expected a list");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                std::string cw = path + ".components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    errors.push_back(cw + ": expected {\"type\": name, \"fields\": {...}}");
                    continue;
                }
                auto type = c["type"].get<std::string>();
                auto comp = registry.create(type);
                if (!comp) {
                    errors.push_back(cw + ": unknown component '" + type + "'");
                    continue;
                }
                if (auto e = c.find("enabled"); e != c.end() && e->is_boolean())
                    comp->setEnabled(e->get<bool>());
                // The component joins its object now, though its fields are filled later, so that
                // references from other components can find it.
                Component& added = o->addShared(std::move(comp));
                auto f = c.find("fields");
                pending.push_back({&added, f == c.end() ? nullptr : &*f, path + "/" + type});
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            errors.push_back(path + ".children: expected a list");
        } else {
            // The result is dropped because the child is already attached to its parent. A
            // rejected child has left an error, which makes build() discard the whole tree.
            for (auto& child : *it)
                buildNode(child, path, registry, pending, errors, o.get(), depth + 1);
        }
    }
    return o;
}

void readTransform(const json& node, Object& o, const std::string& where,
                   std::vector<std::string>& errors) {
    auto it = node.find("transform");
    if (it == node.end()) return;
    struct TransformFields {
        Vec3 position, scale{1, 1, 1};
        Quat rotation;
        void fields(Fields& f) {
            f.field("position", position);
            f.field("rotation", rotation);
            f.field("scale", scale);
        }
    } t;
    // Position starts from the object's present value, so a transform without one leaves it in
    // place. A missing rotation or scale instead falls back to the defaults declared above.
    t.position = o.transform().localPosition();
    Reader r(*it, o, where + ".transform", errors, nullptr, false);
    t.fields(r);
    r.checkUnknown();
    o.transform().setLocalPosition(t.position);
    o.transform().setLocalRotation(t.rotation);
    o.transform().setLocalScale(t.scale);
}

void readTransforms(const json& node, Object& o, const std::string& where,
                    std::vector<std::string>& errors) {
    std::string path = where.empty() ? o.name() : where + "/" + o.name();
    readTransform(node, o, path, errors);
    // Walks the JSON children and the built children side by side. Rejected entries leave fewer
    // objects than list elements, hence the second bound; an error is already recorded in that
    // case.
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (std::size_t i = 0; i < it->size() && i < o.childCount(); ++i)
            readTransforms((*it)[i], *o.child(i), path, errors);
}

// errors must be empty on entry, because a leftover message would make the build fail. The whole
// tree exists before the first field is read, so a component may refer to an object that comes
// later in the data.
std::shared_ptr<Object> build(const json& data, const std::string& source,
                              const ComponentRegistry& registry, std::vector<std::string>& errors,
                              bool resolveAssets) {
    std::vector<Pending> pending;
    auto root = buildNode(data, "", registry, pending, errors, nullptr, 0);
    if (!root) return nullptr;
    readTransforms(data, *root, "", errors);
    for (auto& p : pending) {
        if (!p.fields) continue;
        Reader r(*p.fields, *root, p.where, errors, nullptr, resolveAssets);
        p.component->fields(r);
        r.checkUnknown();
    }
    if (!errors.empty()) {
        for (auto& e : errors) e = source + ": " + e;
        return nullptr;
    }
    // Runs once every component has its fields, and only if no error was found, so afterFields()
    // can rely on the others being filled in.
    for (auto& p : pending) p.component->afterFields();
    return root;
}

// The static empty registry keeps the returned reference valid when there is no current player.
const ComponentRegistry& currentRegistry() {
    static const ComponentRegistry empty;
    return Player::hasCurrent() ? Player::current().components() : empty;
}

// Names the tree and attaches it under the parent or as a world root. original is null for
// templates, so keepWorld has no effect on them.
Ref<Object> place(std::shared_ptr<Object> root, const InstantiateOptions& options,
                  std::string defaultName, const Object* original) {
    root->setName(options.name.empty() ? std::move(defaultName) : options.name);
    if (options.parent) {
        root->setParent(options.parent, false);
        // An explicit position switches keepWorld off entirely, rotation included. Scale is not
        // part of what is kept; the root has the local scale it was built or copied with.
        if (options.keepWorld && original && !options.position) {
            root->transform().setPosition(original->transform().position());
            root->transform().setRotation(original->transform().rotation());
        }
    } else {
        world().addRoot(root);
    }
    // World position and rotation are set after attaching, because the parent's transform affects
    // what they mean locally. An explicit rotation also replaces one kept above.
    if (options.position) root->transform().setPosition(*options.position);
    if (options.rotation) root->transform().setRotation(*options.rotation);
    return Ref<Object>(root);
}

// Copies one object's own state and recurses into its children. Component fields are written to
// JSON but not read yet, since they may refer to objects not copied so far. The tables are shared
// by the whole copy, so their indices are unique across it.
void copyTree(Object& from, Object& to, Object& fromRoot, Object& toRoot, CopyTables& tables,
              std::vector<std::pair<Component*, json>>& pending) {
    to.setLayer(from.layer());
    to.setTag(from.tag());
    to.setActive(from.activeSelf());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    const auto& registry = currentRegistry();
    for (auto& c : from.components()) {
        if (c->destroyed()) continue;
        auto copy = registry.create(c->typeName());
        // An unregistered component is skipped with a warning and the rest of the object is still
        // copied.
        if (!copy) {
            log::warning("Copy of '", from.path(), "' skips unregistered component ",
                         c->typeName());
            continue;
        }
        copy->setEnabled(c->enabled());
        json fields = json::object();
        Writer w(fields, fromRoot, &tables);
        c->fields(w);
        Component& added = to.addShared(std::move(copy));
        // Moves the JSON into the list, which owns it until the caller reads it back.
        pending.emplace_back(&added, std::move(fields));
    }
    for (auto& child : from.children()) {
        if (child->destroyed()) continue;
        auto k = Object::createDetached(child->name());
        k->setParent(&to, false);
        copyTree(*child, *k, fromRoot, toRoot, tables, pending);
    }
}

}  // namespace

// Joins all messages into error, one per line. On success error is not touched, so callers should
// go by the returned pointer.
std::shared_ptr<Object> buildTemplate(const json& data, const std::string& source,
                                      std::string& error) {
    std::vector<std::string> errors;
    auto root = build(data, source, currentRegistry(), errors, true);
    if (!root) {
        error.clear();
        for (auto& e : errors) error += (error.empty() ? "" : "\n") + e;
    }
    return root;
}

// A failure is logged even when the caller passes no error string, and gives an empty reference.
Ref<Object> instantiate(const TemplateAsset& asset, const InstantiateOptions& options,
                        std::string* error) {
    std::string err;
    auto root = buildTemplate(asset.data, asset.source.empty() ? asset.name : asset.source, err);
    if (!root) {
        if (error) *error = err;
        log::error("Template not instantiated: ", err);
        return {};
    }
    // The name is taken before root is moved into place(), since the order in which arguments are
    // evaluated is not fixed.
    std::string name = root->name() + "(Clone)";
    return place(std::move(root), options, std::move(name), nullptr);
}

Ref<Object> instantiate(const TemplateAsset& asset, Object* parent, std::string* error) {
    InstantiateOptions o;
    o.parent = parent;
    return instantiate(asset, o, error);
}

// Three steps: copyTree builds the objects and saves the fields, the loop reads them into the
// copies, and place() attaches the result. Unlike a template, a copy with errors is kept.
Ref<Object> instantiate(Object& original, const InstantiateOptions& options) {
    CopyTables tables;
    std::vector<std::pair<Component*, json>> pending;
    auto root = Object::createDetached(original.name());
    copyTree(original, *root, original, *root, tables, pending);
    std::vector<std::string> errors;
    for (auto& [c, fields] : pending) {
        // The new root is passed here while the paths were written relative to the original, and
        // that is what turns references within the tree to the copy. Asset lookup is off because
        // loaded assets come from the tables.
        Reader r(fields, *root, c->object().path() + "/" + std::string(c->typeName()), errors,
                 &tables, false);
        c->fields(r);
    }
    for (auto& e : errors) log::error("Copy of '", original.path(), "': ", e);
    for (auto& [c, fields] : pending) c->afterFields();
    return place(std::move(root), options, original.name() + "(Clone)", &original);
}

Ref<Object> instantiate(Object& original, Object* parent) {
    InstantiateOptions o;
    o.parent = parent;
    return instantiate(original, o);
}

// An empty result means the data is valid. Assets are looked up only if the current player has a
// resolver; otherwise a missing one goes unreported. Valid data also gets its components'
// afterFields() calls before the tree is dropped.
std::vector<std::string> validateTemplate(const json& data, const std::string& source,
                                          const ComponentRegistry& registry) {
    std::vector<std::string> errors;
    build(data, source, registry, errors, true);
    return errors;
}

namespace {
// Defaults are left out to keep the output small: active, layer 0, tag "Default", enabled
// components and empty lists. Destroyed components and children are skipped. templateRoot stays
// the same through the recursion, because reference paths start there and not at the current
// object.
json objectJson(Object& root, Object& templateRoot) {
    json node = json::object();
    node["name"] = root.name();
    if (!root.activeSelf()) node["active"] = false;
    if (root.layer() != 0) node["layer"] = root.layer();
    if (root.tag() != "Default") node["tag"] = root.tag();
    auto& t = root.transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    Quat q = t.localRotation();
    // Rotation is written as four numbers, which Reader takes as a quaternion, so no conversion to
    // angles is involved.
    node["transform"] = {{"position", {p.x, p.y, p.z}},
                         {"rotation", {q.x, q.y, q.z, q.w}},
                         {"scale", {s.x, s.y, s.z}}};
    json comps = json::array();
    for (auto& c : root.components()) {
        if (c->destroyed()) continue;
        json fields = json::object();
        Writer w(fields, templateRoot, nullptr);
        c->fields(w);
        json entry = {{"type", c->typeName()}};
        if (!c->enabled()) entry["enabled"] = false;
        if (!fields.empty()) entry["fields"] = std::move(fields);
        comps.push_back(std::move(entry));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    json kids = json::array();
    for (auto& k : root.children())
        if (!k->destroyed()) kids.push_back(objectJson(*k, templateRoot));
    if (!kids.empty()) node["children"] = std::move(kids);
    return node;
}
}  // namespace

json toJson(Object& root) {
    return objectJson(root, root);
}

}  // namespace eng
