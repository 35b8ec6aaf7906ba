// The asset kinds the engine loads from content bundles. Plain data: the renderer, audio and
// template layers give them behaviour.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

// RGBA8 pixels, rows top to bottom. The renderer uploads on first draw and again after apply().
class Texture : public Asset {
public:
    static constexpr std::string_view kKind = "texture";
    std::string_view kind() const override { return kKind; }

    int width = 0;
    int height = 0;
    // width * height * 4. Empty while the renderer holds the only copy: readers outside the
    // renderer go through readPixels(). Mutable because letting them go changes no content.
    mutable std::vector<std::uint8_t> pixels;
    bool readable = true;
    // Gives the pixels again (a bundle image decoded anew). Set: the renderer lets the CPU copy
    // go after an upload until something reads it. Unset (textures made or written in code):
    // the pixels stay.
    std::function<std::vector<std::uint8_t>()> reload;

    // The CPU pixels, brought back when they were let go; read this way they stay from then on.
    const std::vector<std::uint8_t>& readPixels() const;
    // Renderer side: the pixels for an upload, and letting them go once the upload holds them.
    const std::vector<std::uint8_t>& uploadPixels() const;
    void releaseUploaded() const;

    // Pixel block with its origin at the bottom-left, as sprite rects are given.
    std::vector<std::uint8_t> getPixels(int x, int y, int w, int h) const;
    void setPixels(int x, int y, int w, int h, const std::vector<std::uint8_t>& block);
    void apply() { ++version; }
    std::uint64_t version = 0;
    mutable std::shared_ptr<void> gpu;  // renderer-owned upload
    mutable std::uint64_t gpuVersion = 0;

private:
    mutable bool read_ = false;  // something outside the renderer read the pixels
};

// Inline: the renderer and the UI use these without linking the asset loader.
inline const std::vector<std::uint8_t>& Texture::uploadPixels() const {
    if (pixels.empty() && reload && width > 0 && height > 0) {
        auto again = reload();
        if (again.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
            pixels = std::move(again);
    }
    return pixels;
}

inline const std::vector<std::uint8_t>& Texture::readPixels() const {
    read_ = true;
    return uploadPixels();
}

inline void Texture::releaseUploaded() const {
    if (!reload || read_) return;
    pixels.clear();
    pixels.shrink_to_fit();
}

// A region of a texture. rect is in texture pixels with its origin at the bottom-left.
class Sprite : public Asset {
public:
    static constexpr std::string_view kKind = "sprite";
    std::string_view kind() const override { return kKind; }

    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left
    Vec4 border;             // left, bottom, right, top, in pixels (for sliced drawing)
    float pixelsPerUnit = 100;
    std::string atlasTag;  // the atlas this sprite is packed in; empty when standalone
    Vec2 nativeSize() const { return {rect.width, rect.height}; }
};

class SpriteAtlas : public Asset {
public:
    static constexpr std::string_view kKind = "atlas";
    std::string_view kind() const override { return kKind; }

    std::string tag;
    std::vector<std::shared_ptr<Texture>> pages;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;  // exact, case-sensitive names
    std::shared_ptr<Sprite> getSprite(const std::string& spriteName) const {
        auto it = sprites.find(spriteName);
        return it == sprites.end() ? nullptr : it->second;
    }
};

// Bytes that never change once made, shared by every holder (a font that several bundles
// carry is held once). Reads like a vector; assigning replaces the whole buffer.
class SharedBytes {
public:
    using Buffer = std::shared_ptr<const std::vector<std::uint8_t>>;
    SharedBytes() = default;
    SharedBytes(std::vector<std::uint8_t> bytes)
        : buffer_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}
    explicit SharedBytes(Buffer buffer) : buffer_(std::move(buffer)) {}
    template <class It>
    void assign(It first, It last) {
        *this = SharedBytes(std::vector<std::uint8_t>(first, last));
    }
    const std::uint8_t* data() const { return buffer_ ? buffer_->data() : nullptr; }
    std::size_t size() const { return buffer_ ? buffer_->size() : 0; }
    bool empty() const { return size() == 0; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size(); }
    const Buffer& buffer() const { return buffer_; }

private:
    Buffer buffer_;
};

// A TrueType font; the text layer rasterises it per size.
class Font : public Asset {
public:
    static constexpr std::string_view kKind = "font";
    std::string_view kind() const override { return kKind; }
    SharedBytes bytes;
    int defaultSize = 32;
    int faceIndex = 0;  // the face of a font collection (.ttc)
};

// Encoded sound (WAV or OGG) plus what is known of it without decoding.
class AudioClip : public Asset {
public:
    static constexpr std::string_view kKind = "audio";
    std::string_view kind() const override { return kKind; }
    std::vector<std::uint8_t> bytes;
    float length = 0;  // seconds
    int frequency = 44100;
    int channels = 2;
    mutable std::shared_ptr<void> decoded;  // audio-owned
};

class TextAsset : public Asset {
public:
    static constexpr std::string_view kKind = "text";
    std::string_view kind() const override { return kKind; }
    std::string bytes;
    const std::string& text() const { return bytes; }
};

// One of the renderer's fixed effects with the named properties and keywords the game sets.
class Material : public Asset {
public:
    static constexpr std::string_view kKind = "material";
    std::string_view kind() const override { return kKind; }

    std::string effect =
        "default";  // default, additive, grey, bright, flash, holeMask, noiseGlow, ...
    std::set<std::string> keywords;
    std::map<std::string, float> floats;
    std::map<std::string, Vec4> vectors;
    std::map<std::string, Color> colors;
    std::map<std::string, std::shared_ptr<Texture>> textures;

    bool hasProperty(const std::string& p) const {
        return floats.count(p) || vectors.count(p) || colors.count(p) || textures.count(p);
    }
    float getFloat(const std::string& p, float fallback = 0) const {
        auto it = floats.find(p);
        return it == floats.end() ? fallback : it->second;
    }
    void setFloat(const std::string& p, float v) { floats[p] = v; }
    Color getColor(const std::string& p, Color fallback = {}) const {
        auto it = colors.find(p);
        return it == colors.end() ? fallback : it->second;
    }
    void setColor(const std::string& p, Color c) { colors[p] = c; }
    Vec4 getVector(const std::string& p, Vec4 fallback = {}) const {
        auto it = vectors.find(p);
        return it == vectors.end() ? fallback : it->second;
    }
    void setVector(const std::string& p, Vec4 v) { vectors[p] = v; }
    void enableKeyword(const std::string& k) { keywords.insert(k); }
    void disableKeyword(const std::string& k) { keywords.erase(k); }
    bool isKeywordEnabled(const std::string& k) const { return keywords.count(k) > 0; }
    // An instance copy for one renderer, as opposed to the shared material.
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
};

// Keyframe data; the motion layer plays it.
class AnimationClipAsset : public Asset {
public:
    static constexpr std::string_view kKind = "animation";
    std::string_view kind() const override { return kKind; }
    nlohmann::json data;
};

// The bundle graph of a content build: every bundle, its dependencies and its variants.
class BundleManifest : public Asset {
public:
    static constexpr std::string_view kKind = "manifest";
    std::string_view kind() const override { return kKind; }
    std::vector<std::string> bundles;
    std::map<std::string, std::vector<std::string>> dependencies;  // all, transitive
    std::vector<std::string> variantBundles;
    std::vector<std::string> getAllDependencies(const std::string& bundle) const {
        auto it = dependencies.find(bundle);
        return it == dependencies.end() ? std::vector<std::string>{} : it->second;
    }
};

}  // namespace eng
