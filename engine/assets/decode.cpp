/*
 * Turns the raw bytes of a bundle entry into an asset object, and empties such objects again.
 * decodeAsset picks a decoder from a table by the entry's kind; the decoder returns the asset, or
 * null with the reason in error. Atlases, sprites, materials and skins refer to other assets by
 * name and fetch them through bundle.load, so decoding one asset can start nested loads on the
 * same thread, and the caller must allow for that. releaseAsset works the other way, dropping the
 * contents while the object itself stays valid for its holders.
 */
#include "engine/assets/decode.h"

#include <functional>
#include <map>

#include "engine/assets/gui_skin.h"
#include "engine/assets/media.h"
#include "engine/core/json_read.h"

namespace eng {

namespace {

using json = nlohmann::json;
using Decoder = std::function<std::shared_ptr<Asset>(Bundle&, const BundleIndexEntry&,
                                                     std::vector<std::uint8_t>&, std::string&)>;

// The eng:: qualifier is needed: without it the call would find this function, which hides the
// outer one of the same name.
std::optional<json> parseJson(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return eng::parseJson(std::span<const std::uint8_t>(bytes), error);
}

// Sizes of a font face in points, and the face count of a font collection.
constexpr int kMaxFontSize = 4096;
constexpr int kMaxFaceIndex = 255;

// A member or an empty object/array, by reference (no temporaries to iterate).
const json& member(const json& j, const char* key, bool array = false) {
    // Static, so the returned reference stays valid after the call. A key that is present comes
    // back whatever its type, and nlohmann iterates a plain value as a single element, which is
    // why callers check the elements they get.
    static const json emptyObject = json::object(), emptyArray = json::array();
    auto it = j.find(key);
    return it != j.end() ? *it : array ? emptyArray : emptyObject;
}

// The count must match exactly. On failure out may be partly filled, so callers must not use it
// then.
bool floats(const json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!toFloat(j[i], out[i])) return false;
    }
    return true;
}

// Sprite fields shared by atlas sprites and standalone sprites; false names the bad field.
bool readSprite(const json& j, Sprite& s, std::string& error) {
    float r[4], p[2] = {0.5f, 0.5f}, b[4] = {0, 0, 0, 0};
    // A missing rect becomes JSON null, which floats refuses, so rect is required. Pivot and
    // border are tested for presence first and otherwise keep the centre and zero.
    if (!floats(j.value("rect", json()), 4, r)) {
        error = "sprite '" + s.name + "': rect must be [x, y, w, h]";
        return false;
    }
    if (j.contains("pivot") && !floats(j["pivot"], 2, p)) {
        error = "sprite '" + s.name + "': pivot must be [x, y]";
        return false;
    }
    if (j.contains("border") && !floats(j["border"], 4, b)) {
        error = "sprite '" + s.name + "': border must be [left, bottom, right, top]";
        return false;
    }
    s.rect = {r[0], r[1], r[2], r[3]};
    s.pivot = {p[0], p[1]};
    s.border = {b[0], b[1], b[2], b[3]};
    float ppu = 100.f;
    if (!readFloat(j, "ppu", ppu, error) || ppu <= 0) {
        error = "sprite '" + s.name + "': ppu must be a positive number";
        return false;
    }
    s.pixelsPerUnit = ppu;
    // Works only if the caller has set the texture beforehand. In a texture 256 wide, a rect with
    // x 200 and width 60 ends at 260 and is refused; one ending exactly at 256 passes.
    if (s.texture &&
        (s.rect.x < 0 || s.rect.y < 0 || s.rect.xMax() > static_cast<float>(s.texture->width) ||
         s.rect.yMax() > static_cast<float>(s.texture->height))) {
        error = "sprite '" + s.name + "': rect lies outside its texture";
        return false;
    }
    return true;
}

std::shared_ptr<Asset> texture(Bundle&, const BundleIndexEntry&, std::vector<std::uint8_t>& bytes,
                               std::string& error) {
    auto img = media::decodeImage(bytes, error);
    if (!img) return nullptr;
    auto t = std::make_shared<Texture>();
    t->width = img->width;
    t->height = img->height;
    t->pixels = std::move(img->rgba);
    // The encoded image is a fraction of its pixels: kept so the CPU copy can go after upload.
    auto encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    // The closure shares ownership of the encoded bytes, so they live as long as it or a copy of
    // it does. If decoding fails it returns an empty vector, and the error text is dropped.
    t->reload = [encoded] {
        std::string ignored;
        auto again = media::decodeImage(*encoded, ignored);
        return again ? std::move(again->rgba) : std::vector<std::uint8_t>{};
    };
    return t;
}

std::shared_ptr<Asset> atlas(Bundle& bundle, const BundleIndexEntry& e,
                             std::vector<std::uint8_t>& bytes, std::string& error) {
    auto j = parseJson(bytes, error);
    if (!j) return nullptr;
    auto a = std::make_shared<SpriteAtlas>();
    if (!j->is_object()) {
        error = "an atlas is a JSON object";
        return nullptr;
    }
    // The index name is set first, and the atlas data may put its own tag in its place.
    a->tag = e.name;
    if (!readText(*j, "tag", a->tag, error)) return nullptr;
    for (auto& page : member(*j, "pages", true)) {
        if (!page.is_string()) {
            error = "atlas page names must be texture asset names";
            return nullptr;
        }
        // Going through the bundle means a page is decoded once and shared with others that ask
        // for it. One page that fails to load fails the whole atlas, with the reason already in
        // error.
        auto t = bundle.load<Texture>(page.get<std::string>(), &error);
        if (!t) return nullptr;
        a->pages.push_back(std::move(t));
    }
    for (auto& sj : member(*j, "sprites", true)) {
        auto s = std::make_shared<Sprite>();
        int page = 0;
        // Preset for the case where the object test fails and no reader gets to fill in a reason.
        std::string why = "not an object";
        if (!sj.is_object() || !readText(sj, "name", s->name, why) ||
            !readInt(sj, "page", page, 0, 1'000'000, why)) {
            error = "atlas sprite entries need a text name and a page number (" + why + ")";
            return nullptr;
        }
        // The range given to readInt is only a coarse limit; this is the check against the real
        // pages. Two pages allow 0 and 1, and an atlas without pages can hold no sprites, as even
        // page 0 is refused.
        if (std::size_t(page) >= a->pages.size()) {
            error = "sprite '" + s->name + "': no page " + std::to_string(page);
            return nullptr;
        }
        // Set before readSprite, which compares the rect with this texture's size.
        s->texture = a->pages[page];
        s->atlasTag = a->tag;
        if (!readSprite(sj, *s, error)) return nullptr;
        // A later sprite of the same name takes the place of the earlier one.
        a->sprites[s->name] = std::move(s);
    }
    return a;
}

std::shared_ptr<Asset> sprite(Bundle& bundle, const BundleIndexEntry& e,
                              std::vector<std::uint8_t>& bytes, std::string& error) {
    // A sprite that names an atlas is taken from it by its own index name, and bytes is not looked
    // at, since such entries may have none. Otherwise the bytes are JSON describing a standalone
    // sprite.
    if (e.meta.contains("atlas")) {
        std::string atlasName;
        if (!readText(e.meta, "atlas", atlasName, error)) return nullptr;
        auto a = bundle.load<SpriteAtlas>(atlasName, &error);
        if (!a) return nullptr;
        auto s = a->getSprite(e.name);
        if (!s) error = "atlas " + a->tag + " has no sprite '" + e.name + "'";
        return s;
    }
    auto j = parseJson(bytes, error);
    if (!j) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = e.name;
    std::string textureName;
    if (!j->is_object()) {
        error = "a sprite is a JSON object";
        return nullptr;
    }
    if (!readText(*j, "texture", textureName, error)) return nullptr;
    s->texture = bundle.load<Texture>(textureName, &error);
    // The texture has to be loaded before this point so that the rect can be checked against it.
    if (!s->texture || !readSprite(*j, *s, error)) return nullptr;
    return s;
}

std::shared_ptr<Asset> font(Bundle&, const BundleIndexEntry& e, std::vector<std::uint8_t>& bytes,
                            std::string& error) {
    return decodeFont(e, SharedBytes(std::move(bytes)), error);
}

std::shared_ptr<Asset> audio(Bundle&, const BundleIndexEntry& e, std::vector<std::uint8_t>& bytes,
                             std::string& error) {
    auto c = std::make_shared<AudioClip>();
    // What the WAV data says about itself wins; the index entry is consulted only when wavInfo
    // does not recognise the bytes. Then length must be present, while frequency and channels
    // start from 44100 and 2.
    if (auto info = media::wavInfo(bytes)) {
        c->length = info->length;
        c->frequency = info->frequency;
        c->channels = info->channels;
    } else if (e.meta.contains("length")) {
        float length = 0;
        int frequency = 44100, channels = 2;
        // This text is for a negative length, which readFloat reads successfully and so gives no
        // message about.
        std::string why = "length: expected a number not below 0";
        if (!readFloat(e.meta, "length", length, why) || length < 0 ||
            !readInt(e.meta, "frequency", frequency, 1, 1'000'000, why) ||
            !readInt(e.meta, "channels", channels, 1, 64, why)) {
            error = why;
            return nullptr;
        }
        c->length = length;
        c->frequency = frequency;
        c->channels = channels;
    } else {
        error = "audio is neither PCM WAV nor described by its index entry";
        return nullptr;
    }
    // Moved only now, because wavInfo had to read the bytes first. The clip keeps them in their
    // encoded form.
    c->bytes = std::move(bytes);
    return c;
}

std::shared_ptr<Asset> text(Bundle&, const BundleIndexEntry&, std::vector<std::uint8_t>& bytes,
                            std::string&) {
    auto t = std::make_shared<TextAsset>();
    t->bytes.assign(bytes.begin(), bytes.end());
    return t;
}

std::shared_ptr<Asset> material(Bundle& bundle, const BundleIndexEntry&,
                                std::vector<std::uint8_t>& bytes, std::string& error) {
    auto j = parseJson(bytes, error);
    if (!j) return nullptr;
    if (!j->is_object()) {
        error = "a material is a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->effect = "default";
    if (!readText(*j, "effect", m->effect, error)) return nullptr;
    // A missing section counts as empty, so "{}" is a valid material with the default effect and
    // no properties.
    for (auto& k : member(*j, "keywords", true)) {
        if (!k.is_string()) {
            error = "keywords: expected texts";
            return nullptr;
        }
        m->keywords.insert(k.get<std::string>());
    }
    for (auto& [n, v] : member(*j, "floats").items()) {
        float f = 0;
        if (!toFloat(v, f)) {
            error = "float property " + n + " is not a finite number";
            return nullptr;
        }
        m->floats[n] = f;
    }
    for (auto& [n, v] : member(*j, "vectors").items()) {
        float f[4];
        if (!floats(v, 4, f)) {
            error = "vector property " + n + " must be [x, y, z, w]";
            return nullptr;
        }
        m->vectors[n] = {f[0], f[1], f[2], f[3]};
    }
    for (auto& [n, v] : member(*j, "colors").items()) {
        Color c;
        if (!readColor(v, c)) {
            error = "colour property " + n + " must be \"#RRGGBB[AA]\" or [r, g, b, a]";
            return nullptr;
        }
        m->colors[n] = c;
    }
    for (auto& [n, v] : member(*j, "textures").items()) {
        if (!v.is_string()) {
            error = "texture property " + n + " is not a texture asset name";
            return nullptr;
        }
        // Textures are looked up in the material's own bundle, and one that cannot be loaded fails
        // the whole material.
        auto t = bundle.load<Texture>(v.get<std::string>(), &error);
        if (!t) return nullptr;
        m->textures[n] = std::move(t);
    }
    return m;
}

// Serves the kinds whose asset is simply its parsed JSON; the structure of that JSON is left to
// whoever reads data.
template <class T>
std::shared_ptr<Asset> jsonData(Bundle& bundle, const BundleIndexEntry& e,
                                std::vector<std::uint8_t>& bytes, std::string& error) {
    auto j = parseJson(bytes, error);
    if (!j) return nullptr;
    auto a = std::make_shared<T>();
    a->data = std::move(*j);
    // Compiled in only for asset types that have a source member, so one template fits them all.
    // Source joins the bundle and asset names with a slash.
    if constexpr (requires { a->source; }) a->source = bundle.name() + "/" + e.name;
    return a;
}

std::shared_ptr<Asset> manifest(Bundle&, const BundleIndexEntry&, std::vector<std::uint8_t>& bytes,
                                std::string& error) {
    auto j = parseJson(bytes, error);
    if (!j) return nullptr;
    auto m = std::make_shared<BundleManifest>();
    // value() gives the default for a missing key but throws when the key has another type or the
    // document is not an object. Catching it here lets the message name the manifest.
    try {
        m->bundles = j->value("bundles", std::vector<std::string>{});
        m->dependencies =
            j->value("dependencies", std::map<std::string, std::vector<std::string>>{});
        m->variantBundles = j->value("variants", std::vector<std::string>{});
    } catch (const json::exception& ex) {
        error = std::string("malformed manifest: ") + ex.what();
        return nullptr;
    }
    return m;
}

// A skin's font and pictures come from its own bundle.
std::shared_ptr<Asset> guiSkin(Bundle& bundle, const BundleIndexEntry&,
                               std::vector<std::uint8_t>& bytes, std::string& error) {
    auto j = parseJson(bytes, error);
    if (!j) return nullptr;
    // The lookup serves fonts and textures and answers null for other kinds. When a load fails its
    // reason stays in the local text, so readGuiSkin sees just the null pointer.
    return readGuiSkin(
        *j,
        [&bundle](const std::string& name, std::string_view kind) -> std::shared_ptr<Asset> {
            std::string why;
            if (kind == Font::kKind) return bundle.load<Font>(name, &why);
            if (kind == Texture::kKind) return bundle.load<Texture>(name, &why);
            return nullptr;
        },
        error);
}

// Built on first use; C++ makes that initialisation safe when several threads arrive at once. A
// new asset kind needs a row here, or decodeAsset reports it as unknown.
const std::map<std::string, Decoder, std::less<>>& decoders() {
    static const std::map<std::string, Decoder, std::less<>> table = {
        {std::string(Texture::kKind), texture},
        {std::string(SpriteAtlas::kKind), atlas},
        {std::string(Sprite::kKind), sprite},
        {std::string(Font::kKind), font},
        {std::string(AudioClip::kKind), audio},
        {std::string(TextAsset::kKind), text},
        {std::string(Material::kKind), material},
        {std::string(TemplateAsset::kKind), jsonData<TemplateAsset>},
        {std::string(SceneAsset::kKind), jsonData<SceneAsset>},
        {std::string(AnimationClipAsset::kKind), jsonData<AnimationClipAsset>},
        {std::string(BundleManifest::kKind), manifest},
        {std::string(GuiSkinAsset::kKind), guiSkin},
    };
    return table;
}

}  // namespace

// Takes the bytes by value so that decoders, which get them by reference, can move them into the
// asset instead of copying.
std::shared_ptr<Asset> decodeAsset(Bundle& bundle, const BundleIndexEntry& entry,
                                   std::vector<std::uint8_t> bytes, std::string& error) {
    auto it = decoders().find(entry.kind);
    if (it == decoders().end()) {
        error = "unknown asset kind '" + entry.kind + "'";
        return nullptr;
    }
    // The decoders use nlohmann calls that throw on an unexpected type. Those exceptions become an
    // ordinary error here; exceptions of other types pass through to the caller.
    try {
        return it->second(bundle, entry, bytes, error);
    } catch (const json::exception& ex) {
        error = std::string("malformed data: ") + ex.what();
        return nullptr;
    }
}

// Accepts a text or an array of exactly four numbers, so [1, 0, 0] without alpha is refused. A
// refused array leaves out unchanged.
bool readColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return parseColor(j.get<std::string>(), out);
    float f[4];
    if (!floats(j, 4, f)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

std::shared_ptr<Font> decodeFont(const BundleIndexEntry& e, SharedBytes bytes, std::string& error) {
    // Tested before the bytes are moved into the font.
    if (bytes.size() < 12) {
        error = "font bytes too short";
        return nullptr;
    }
    auto f = std::make_shared<Font>();
    f->bytes = std::move(bytes);
    f->defaultSize = 32;
    f->faceIndex = 0;
    // Size must lie between 1 and 4096 and face between 0 and 255, so a bad index entry fails here
    // and not when the font is first used.
    if (!readInt(e.meta, "size", f->defaultSize, 1, kMaxFontSize, error) ||
        !readInt(e.meta, "face", f->faceIndex, 0, kMaxFaceIndex, error))
        return nullptr;
    return f;
}

// Empties the asset in place, so shared pointers given out earlier stay valid but lead to an asset
// without content. The casts rely on kind() matching the real type of the object.
void releaseAsset(Asset& a) {
    auto k = a.kind();
    if (k == Texture::kKind) {
        auto& t = static_cast<Texture&>(a);
        t.pixels.clear();
        // clear() alone keeps the capacity, so this asks for the memory to be given back.
        t.pixels.shrink_to_fit();
        // The closure holds the encoded image; dropping it lets those bytes go and stops the
        // pixels from being decoded again.
        t.reload = nullptr;
        t.gpu.reset();
        t.apply();
    } else if (k == SpriteAtlas::kKind) {
        auto& at = static_cast<SpriteAtlas&>(a);
        // Drops only the atlas's own references. A sprite or page held elsewhere lives on, and
        // such a sprite keeps its texture until it is released itself.
        at.sprites.clear();
        at.pages.clear();
    } else if (k == Sprite::kKind) {
        static_cast<Sprite&>(a).texture.reset();
    } else if (k == Font::kKind) {
        static_cast<Font&>(a).bytes = {};
    } else if (k == AudioClip::kKind) {
        auto& c = static_cast<AudioClip&>(a);
        c.bytes = {};
        c.decoded.reset();
    } else if (k == TextAsset::kKind) {
        static_cast<TextAsset&>(a).bytes.clear();
    } else if (k == Material::kKind) {
        static_cast<Material&>(a).textures.clear();
    } else if (k == TemplateAsset::kKind) {
        // Leaves a JSON null, not an empty object, which code reading the data after a release
        // will meet.
        static_cast<TemplateAsset&>(a).data = nullptr;
    } else if (k == SceneAsset::kKind) {
        static_cast<SceneAsset&>(a).data = nullptr;
    } else if (k == AnimationClipAsset::kKind) {
        static_cast<AnimationClipAsset&>(a).data = nullptr;
    } else if (k == GuiSkinAsset::kKind) {
        auto& skin = static_cast<GuiSkinAsset&>(a);
        // Lets go of the skin's reference to the font; the font asset itself is not emptied by
        // this.
        skin.font.reset();
        skin.styles.clear();
    }
}

}  // namespace eng
