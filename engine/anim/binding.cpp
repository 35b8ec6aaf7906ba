/*
 * Turns a property name into a closure that writes one float to one place. bindProperty tries the
 * object's active flag first, then the transform channels, then a component field; a name that
 * fits none gives an empty setter and fills in error. Component fields are reached by passing a
 * FieldWriter through the component's fields(), once at binding time as a probe that changes
 * nothing, and again on each call of the setter to store the value. The setters look their target
 * up on each call, so a call after the target is gone does nothing.
 */
#include "engine/anim/binding.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {

namespace {

// One component field, found by name, written (or only probed) through the component's
// field declaration.
class FieldWriter : public Fields {
public:
    // Keeps name and channel as views, so the strings behind them must outlive the writer. With
    // write false a match still sets found_ but leaves the field as it is.
    FieldWriter(std::string_view name, std::string_view channel, float value, bool write)
        : name_(name), channel_(channel), value_(value), write_(write) {}

    bool found() const { return found_; }

    // Strictly above one half is true: 0.5 gives false, 0.51 gives true.
    void field(std::string_view n, bool& v) override {
        if (scalar(n)) v = value_ > 0.5f;
    }
    // lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3; a cast alone would
    // cut 2.9 down to 2.
    void field(std::string_view n, int& v) override {
        if (scalar(n)) v = static_cast<int>(std::lround(value_));
    }
    void field(std::string_view n, std::int64_t& v) override {
        if (scalar(n)) v = std::llround(value_);
    }
    void field(std::string_view n, float& v) override {
        if (scalar(n)) v = value_;
    }
    void field(std::string_view n, double& v) override {
        if (scalar(n)) v = value_;
    }
    // Overloads with an empty body leave found_ false, so bindProperty rejects fields of these
    // types when binding.
    void field(std::string_view, std::string&) override {}
    void field(std::string_view n, Vec2& v) override { vector(n, {&v.x, &v.y}, "xy"); }
    void field(std::string_view n, Vec3& v) override { vector(n, {&v.x, &v.y, &v.z}, "xyz"); }
    void field(std::string_view n, Vec4& v) override {
        vector(n, {&v.x, &v.y, &v.z, &v.w}, "xyzw");
    }
    void field(std::string_view, Quat&) override {}
    void field(std::string_view n, Color& v) override {
        vector(n, {&v.r, &v.g, &v.b, &v.a}, "rgba");
    }
    void field(std::string_view, Rect&) override {}
    void field(std::string_view, Ref<Object>&) override {}
    void componentRef(std::string_view, Ref<Component>&, Accepts) override {}
    void field(std::string_view, AssetRefBase&) override {}
    void list(std::string_view, std::size_t, const std::function<void(std::size_t)>&,
              const std::function<void(std::size_t, Fields&)>&) override {}
    void group(std::string_view, const std::function<void(Fields&)>&) override {}
    void map(std::string_view, std::vector<std::string>&, const std::function<void(std::size_t)>&,
             const std::function<void(std::size_t, Fields&)>&) override {}
    bool reading() const override { return write_; }

private:
    // A scalar matches only without a channel: "alpha" is found, "alpha.x" is not. The result says
    // whether to store the value, so a probe gets false even on a match.
    bool scalar(std::string_view n) {
        if (n != name_ || !channel_.empty()) return false;
        found_ = true;
        return write_;
    }
    void vector(std::string_view n, std::initializer_list<float*> parts, std::string_view names) {
        if (n != name_ || channel_.size() != 1) return;
        // The letter's place in names picks the part: 'a' in "rgba" is index 3. A letter that is
        // not there, such as 'z' on a Vec2, leaves found_ false.
        const auto i = names.find(channel_[0]);
        if (i == std::string_view::npos || i >= parts.size()) return;
        found_ = true;
        if (write_) *parts.begin()[i] = value_;
    }

    std::string_view name_, channel_;
    float value_;
    bool write_;
    bool found_ = false;
};

int axis(std::string_view c) {
    if (c == "x") return 0;
    if (c == "y") return 1;
    if (c == "z") return 2;
    return -1;
}

float& part(Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

}  // namespace

FloatSetter bindProperty(Object& target, std::string_view property, std::string& error) {
    Ref<Object> ref(&target);
    if (property == "active")
        return [ref](float v) {
            if (auto* o = ref.get()) o->setActive(v > 0.5f);
        };
    const auto dot = property.find('.');
    const std::string_view head = property.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? "" : property.substr(dot + 1);
    if (head == "localPosition" || head == "localScale" || head == "localAngles") {
        const int i = axis(rest);
        if (i < 0) {
            error = "property '" + std::string(property) + "' needs a channel .x, .y or .z";
            return nullptr;
        }
        // Each channel goes through a weak handle: the target may die before the clip.
        if (head == "localPosition")
            return [ref, i](float v) {
                if (Object* o = ref.get()) {
                    // Reads the whole vector back and replaces one channel, so separate x, y and z
                    // tracks on one object keep each other's values.
                    Vec3 p = o->transform().localPosition();
                    part(p, i) = v;
                    o->transform().setLocalPosition(p);
                }
            };
        if (head == "localScale")
            return [ref, i](float v) {
                if (Object* o = ref.get()) {
                    Vec3 s = o->transform().localScale();
                    part(s, i) = v;
                    o->transform().setLocalScale(s);
                }
            };
        return [ref, i](float v) {
            if (Object* o = ref.get()) {
                Vec3 e = o->transform().localAngles();
                part(e, i) = v;
                o->transform().setLocalAngles(e);
            }
        };
    }
    Component* c = target.getByTypeName(head);
    if (!c) {
        error = "no " + std::string(head) + " on '" + target.path() + "' for property '" +
                std::string(property) + "'";
        return nullptr;
    }
    const auto dot2 = rest.find('.');
    // Copied into strings because the setter outlives the property view. "color.a" gives name
    // "color" and channel "a"; "alpha" gives an empty channel.
    const std::string name(rest.substr(0, dot2));
    const std::string channel(dot2 == std::string_view::npos ? "" : rest.substr(dot2 + 1));
    // Probing here reports a misspelt field once, at binding, instead of returning a setter that
    // matches nothing on every sample.
    FieldWriter probe(name, channel, 0, false);
    c->fields(probe);
    if (!probe.found()) {
        error = std::string(head) + " has no animatable field '" + std::string(rest) + "'";
        return nullptr;
    }
    Ref<Component> comp(c);
    return [comp, name, channel](float v) {
        if (auto* live = comp.get()) {
            FieldWriter writer(name, channel, v, true);
            live->fields(writer);
        }
    };
}

}  // namespace eng
