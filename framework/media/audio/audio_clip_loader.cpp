/*
 * Splits a clip path into a bundle location and an asset name and hands them to one process-wide
 * source, or to the asset bundle classes where that source leaves a function unset. Loading and
 * unloading derive the location in the same way, so a clip is released with the path that loaded
 * it. No clip is held here, which leaves the pairing of loads and unloads to the caller.
 */
#include "framework/media/audio/audio_clip_loader.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/paths.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/utils.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/asset_bundle_module.h"

namespace gf {

namespace {

AudioClipLoader::Source& CurrentSource() {
    static AudioClipLoader::Source source;
    return source;
}

// Both strings are taken by value because the coroutine can outlive the caller's temporaries;
// references would dangle while the load is pending.
eng::Task<std::shared_ptr<eng::AudioClip>> FromBundles(std::string location, std::string asset) {
    auto* module = GameFrameEntry::HaveModule<AssetbundleModule>();
    if (!module) co_return nullptr;
    co_return co_await module->LoadAsset<eng::AudioClip>(location, asset);
}

}  // namespace

void AudioClipLoader::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

// "Audio/Once/click.v2.ogg" gives "click": the cut is at the first dot after the last slash, and a
// name without a dot stays whole.
std::string AudioClipLoader::AssetName(const std::string& resPath) {
    auto slash = resPath.rfind('/');
    std::string name = slash == std::string::npos ? resPath : resPath.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

std::string AudioClipLoader::Location(const std::string& resPath) {
    std::string lower = resPath;
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which is undefined. The length stays the same, and AudioManager::NativePath relies on that
    // when it reuses an index.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

eng::Task<std::shared_ptr<eng::AudioClip>> AudioClipLoader::LoadAudioClip(
    const std::string& resPath) {
    const Source& source = CurrentSource();
    if (source.load) return source.load(Location(resPath), AssetName(resPath));
    return FromBundles(Location(resPath), AssetName(resPath));
}

void AudioClipLoader::UnLoadAudioClip(const std::string& resPath) {
    const Source& source = CurrentSource();
    // Tested apart from load: a source that sets just load still unloads through the bundle
    // manager.
    if (source.unload) return source.unload(Location(resPath));
    AssetBundleManager::UnloadAssetBundle(eng::paths::genericBundle(Location(resPath)));
}

eng::Ref<eng::AudioSource> AudioClipLoader::CreateAudioSource(eng::Object* parent,
                                                              const std::string& name) {
    if (!parent || parent->destroyed()) return {};
    auto object = eng::Object::create(name, parent);
    auto& source = object->add<eng::AudioSource>();
    source.setPlayOnAwake(false);
    return eng::Ref<eng::AudioSource>(&source);
}

void AudioClipLoader::DestroyAudioSource(eng::AudioSource* source) {
    // The whole carrying object goes, not just the component, because CreateAudioSource makes one
    // object for each source.
    if (source) eng::destroy(&source->object());
}

int AudioClipLoader::RandomId(int min, int max, const std::vector<int>& exclude) {
    return Utils::RandomId(min, max, &exclude).value_or(min);
}

}  // namespace gf
