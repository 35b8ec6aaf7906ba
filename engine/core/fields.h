// Authored fields: each component type declares its fields once, in declaration order,
//
//   void fields(eng::Fields& f) override {
//       f.field("speed", speed_);
//       f.field("target", target_);      // Ref<Object>: re-pointed inside copies
//       f.field("icon", icon_);          // AssetRef<Sprite>: a path resolved on read
//       f.field("steps", steps_);        // std::vector<Step>, Step has fields(Fields&)
//   }
//
// and that one declaration serves reading templates, writing them, copying live objects and
// validating content. A Fields implementation is one of those passes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/shown.h"

namespace eng {

class Object;
class Component;

// Base of every loadable asset (texture, sprite, font, clip, template, ...).
class Asset {
public:
    virtual ~Asset() = default;
    virtual std::string_view kind() const = 0;
    std::string name;
};

// A reference to an asset by content path; the asset layer resolves it when a template is read.
struct AssetRefBase {
    std::string path;
    std::shared_ptr<Asset> asset;
    virtual ~AssetRefBase() = default;
    virtual std::string_view kind() const = 0;
    explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct AssetRef : AssetRefBase {
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> a) { asset = std::move(a); }
    std::string_view kind() const override { return T::kKind; }
    T* get() const { return static_cast<T*>(asset.get()); }
    T* operator->() const { return get(); }
    std::shared_ptr<T> shared() const { return std::static_pointer_cast<T>(asset); }
};

template <class S>
concept HasFields = requires(S s, class Fields& f) {
    s.fields(f);
};

class Fields {
public:
    virtual ~Fields() = default;

    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, std::int64_t& v) = 0;
    virtual void field(std::string_view name, float& v) = 0;
    virtual void field(std::string_view name, double& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    virtual void field(std::string_view name, Vec2& v) = 0;
    virtual void field(std::string_view name, Vec3& v) = 0;
    virtual void field(std::string_view name, Vec4& v) = 0;
    virtual void field(std::string_view name, Quat& v) = 0;
    virtual void field(std::string_view name, Color& v) = 0;
    virtual void field(std::string_view name, Rect& v) = 0;
    virtual void field(std::string_view name, Ref<Object>& v) = 0;
    // A component reference; accepts tells whether a component has the declared type.
    using Accepts = bool (*)(const Component&);
    virtual void componentRef(std::string_view name, Ref<Component>& v, Accepts accepts) = 0;
    virtual void field(std::string_view name, AssetRefBase& v) = 0;
    // A list: resize(n) is called first when reading, then item(i, fields) for each element;
    // scalar elements are visited as field "" of that sub-pass.
    virtual void list(std::string_view name, std::size_t size,
                      const std::function<void(std::size_t)>& resize,
                      const std::function<void(std::size_t, Fields&)>& item) = 0;
    // A nested record.
    virtual void group(std::string_view name, const std::function<void(Fields&)>& body) = 0;
    // A string-keyed map of one value kind.
    virtual void map(std::string_view name, std::vector<std::string>& keys,
                     const std::function<void(std::size_t)>& resize,
                     const std::function<void(std::size_t, Fields&)>& item) = 0;

    template <class E>
    requires std::is_enum_v<E>
    void field(std::string_view name, E& v) {
        int i = static_cast<int>(v);
        field(name, i);
        v = static_cast<E>(i);
    }
    template <class T>
    static bool isA(const Component& x) {
        const Component* p = &x;
        return dynamic_cast<const T*>(p) != nullptr;
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    void field(std::string_view name, Ref<T>& v) {
        Ref<Component> c = v;
        componentRef(name, c, [](const Component& x) { return isA<T>(x); });
        v = c.template as<T>();
    }
    template <class T>
    void field(std::string_view name, std::vector<T>& v) {
        list(
            name, v.size(), [&](std::size_t n) { v.resize(n); },
            [&](std::size_t i, Fields& f) { f.element(v[i]); });
    }
    template <class T>
    void field(std::string_view name, std::map<std::string, T>& m) {
        std::vector<std::string> keys;
        std::vector<T> values;
        for (auto& [k, val] : m) {
            keys.push_back(k);
            values.push_back(val);
        }
        map(
            name, keys, [&](std::size_t n) { values.resize(n); },
            [&](std::size_t i, Fields& f) { f.element(values[i]); });
        m.clear();
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) m[keys[i]] = values[i];
    }
    // Visited as its value; a pass that changes it raises the draw version.
    template <class T>
    void field(std::string_view name, Shown<T>& v) {
        T value = v;
        field(name, value);
        v = std::move(value);
    }
    template <class S>
    requires HasFields<S>
    void field(std::string_view name, S& s) {
        group(name, [&](Fields& f) { s.fields(f); });
    }

    // True for passes that fill fields (reading, copying into a clone).
    virtual bool reading() const = 0;

private:
    template <class T>
    void element(T& v) {
        if constexpr (HasFields<T>)
            v.fields(*this);
        else
            field("", v);
    }
};

}  // namespace eng
