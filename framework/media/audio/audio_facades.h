// How every layer plays sounds. UIAudioManager: interface sounds, music and game-play sounds
// by id, in one shared node of each kind; SceneAudioManager: positional sounds under a scene
// object. Both make their nodes lazily through the audio manager.
//
//   auto guids = gf::UIAudioManager::Instance().Play(gf::AudioCompositeType::Parallel, {1009});
//   gf::UIAudioManager::Instance().StopParallelAudioByGUID(guids->front());
//   gf::UIAudioManager::Instance().StopParallelNode(1);          // music only
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "framework/media/audio/audio_data.h"

namespace gf {

class AudioCompositeBase;

class UIAudioManager {
public:
    static UIAudioManager& Instance();
    // The next Instance() makes a fresh facade with no nodes.
    static void Destroy();

    // Parallel: the GUIDs in request order; the other kinds and unknown types: none.
    std::optional<std::vector<int>> Play(AudioCompositeType type, const std::vector<int>& audioIds);
    // One parallel sound, as Play(Parallel, {audioId}) gives it, without building the lists:
    // its GUID, or 0.
    int PlayParallel(int audioId);
    void StopParallelAudioByGUID(int guid);
    // Whether a parallel sound is still loading or playing (it ended or was stopped: false).
    bool IsParallelAudioLive(int guid) const;
    void StopParallelNode(int voiceType);
    void PauseParallerNode(bool pause);
    void PauseAll(bool pause);
    void StopAll();
    void StopSingleNode(bool stop);

    AudioCompositeBase* ParallelNode() const { return parallelNode.get(); }

private:
    using PlayHandler = std::function<std::optional<std::vector<int>>(const std::vector<int>&)>;
    void FillHandlers();
    PlayHandler NodeHandler(std::shared_ptr<AudioCompositeBase> UIAudioManager::*node,
                            AudioCompositeType type);

    std::shared_ptr<AudioCompositeBase> parallelNode, sequenceNode, singleNode;
    bool isInit = false;
    std::map<AudioCompositeType, PlayHandler> playHandlers;
};

class SceneAudioManager {
public:
    static SceneAudioManager& Instance();

    void Play(AudioCompositeType type, eng::Object* target, const std::vector<int>& audioIds);
    void PauseParallerNode(bool pause);
    void PauseAll(bool pause) { PauseParallerNode(pause); }
    void StopAll();
    void Destroy();

private:
    using PlayHandler = std::function<void(eng::Object*, const std::vector<int>&)>;

    std::shared_ptr<AudioCompositeBase> parallelNode;
    bool isInit = false;
    std::map<AudioCompositeType, PlayHandler> playHandlers;
};

}  // namespace gf
