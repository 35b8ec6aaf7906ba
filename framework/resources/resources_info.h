// The handle every load hands to its callback: the loaded main object, the caller's arguments
// by index, and copies of a loaded template.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/core/object.h"
#include "framework/kernel/core/args.h"

namespace gf {

class IResCallBackInfo {
public:
    virtual ~IResCallBackInfo() = default;
    virtual std::shared_ptr<eng::Asset> mainObject() = 0;
    // A copy of the loaded template named exactly as the template; empty without one.
    virtual eng::Ref<eng::Object> Instantiate(bool active) = 0;
    eng::Ref<eng::Object> Instantiate() { return Instantiate(true); }

    // The caller's argument at index: empty when absent, a GameFrameException for another
    // type, std::out_of_range for a negative index.
    template <class T>
    std::optional<T> GetArg(int index) const {
        if (index < 0) throw std::out_of_range("argument index " + std::to_string(index));
        return args().Get<T>(static_cast<std::size_t>(index));
    }
    virtual const Args& args() const = 0;
};

// The record of one loaded content bundle.
class ResourcesInfo : public IResCallBackInfo {
public:
    ResourcesInfo(std::shared_ptr<eng::Bundle> bundle, std::string name)
        : bundleName(std::move(name)), bundle_(std::move(bundle)) {}

    std::shared_ptr<eng::Asset> mainObject() override;
    eng::Ref<eng::Object> Instantiate(bool active) override;
    eng::Ref<eng::Object> Instantiate(eng::Vec3 position, eng::Quat rotation, bool active);
    const Args& args() const override { return args_; }
    void SetArgs(Args a) { args_ = std::move(a); }

    // The first argument that is a T.
    template <class T>
    std::optional<T> GetArg() const {
        for (const auto& v : args_.Values())
            if (const T* t = std::any_cast<T>(&v)) return *t;
        return std::nullopt;
    }
    using IResCallBackInfo::GetArg;

    // Asset `name` of kind T from this record's bundle, while it is loaded.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name) {
        if (!bundle_ || bundle_->isUnloaded()) return nullptr;
        auto a = bundle_->load(name, T::kKind);
        return a ? std::static_pointer_cast<T>(a) : nullptr;
    }
    // A sprite over the whole texture (made once, with the first pivot asked for).
    std::shared_ptr<eng::Sprite> LoadSprite(float pivotX, float pivotY);
    // The named sprite of the atlas copied into a texture of its own (made once).
    std::shared_ptr<eng::Texture> LoadTextureForAtlas(const std::string& spriteName);

    // Clears the bundle, caches and arguments; with notify tells the owner first.
    void Unload(bool notify);

    const std::shared_ptr<eng::Bundle>& MyAssetBundle() const { return bundle_; }
    std::string bundleName;
    bool isReady = false;
    int refCount = 0;
    bool unloaded = false;
    std::function<void(ResourcesInfo&)> onUnloaded;

private:
    std::shared_ptr<eng::Bundle> bundle_;
    std::shared_ptr<eng::Asset> main_;
    std::shared_ptr<eng::Sprite> sprite_;
    std::shared_ptr<eng::Texture> texture_;
    Args args_;
};

// A texture of w x h made from a block of another texture's pixels (bottom-left origin).
std::shared_ptr<eng::Texture> CutTexture(const eng::Texture& source, const eng::Rect& rect,
                                         std::string name);

}  // namespace gf
