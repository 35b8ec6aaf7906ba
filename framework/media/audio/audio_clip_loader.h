// How sound actions load and release clips (through the bundle-manifest resources, one bundle
// reference per load) and make and destroy the objects that carry their sources.
//
//   auto clip = co_await gf::AudioClipLoader::LoadAudioClip("Audio/Once/click");
//   gf::AudioClipLoader::UnLoadAudioClip("Audio/Once/click");   // one reference less
//
// Tests replace the clip source to script when clips arrive.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace gf {

class AudioClipLoader {
public:
    struct Source {
        // bundle location (lower-cased path) and asset name -> the clip, or null.
        std::function<eng::Task<std::shared_ptr<eng::AudioClip>>(const std::string& location,
                                                                 const std::string& asset)>
            load;
        std::function<void(const std::string& location)> unload;
    };
    // An empty source restores the resources module.
    static void SetSource(Source source);

    static eng::Task<std::shared_ptr<eng::AudioClip>> LoadAudioClip(const std::string& resPath);
    static void UnLoadAudioClip(const std::string& resPath);
    // Null when the parent is gone.
    static eng::Ref<eng::AudioSource> CreateAudioSource(eng::Object* parent,
                                                        const std::string& name);
    static void DestroyAudioSource(eng::AudioSource* source);
    static int RandomId(int min, int max, const std::vector<int>& exclude);

    // The asset name and the bundle location of a clip path.
    static std::string AssetName(const std::string& resPath);
    static std::string Location(const std::string& resPath);
};

}  // namespace gf
