/*
 * Routes play requests by composite type through handler tables that are filled on the first Play.
 * A handler asks AudioManager for a node when its member pointer is empty, then forwards the ids
 * to it. The interface facade has a node pointer for each of the three kinds, while the scene
 * facade has one parallel node whose root object changes with the target of each Play.
 * AudioManager's map shares ownership of the nodes, so resetting a pointer here does not by itself
 * end a node's life.
 */
#include "framework/media/audio/audio_facades.h"

#include "framework/data/clog.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/audio/audio_nodes.h"

namespace gf {

namespace {

std::unique_ptr<UIAudioManager>& UISlot() {
    static std::unique_ptr<UIAudioManager> instance;
    return instance;
}

}  // namespace

UIAudioManager& UIAudioManager::Instance() {
    auto& slot = UISlot();
    if (!slot) slot.reset(new UIAudioManager());
    return *slot;
}

// References taken from Instance() dangle after this, so callers fetch the facade anew instead of
// keeping it.
void UIAudioManager::Destroy() {
    UISlot().reset();
}

UIAudioManager::PlayHandler UIAudioManager::NodeHandler(
    std::shared_ptr<AudioCompositeBase> UIAudioManager::*node, AudioCompositeType type) {
    // The handler keeps a pointer to the member, not the node, so after StopAll empties the member
    // the same handler builds a fresh node. The captured this stays valid because the handlers
    // live in this object's own map.
    return [this, node, type](const std::vector<int>& ids) -> std::optional<std::vector<int>> {
        auto& held = this->*node;
        if (!held) held = AudioManager::Instance().CreateNode(type, nullptr);
        if (!held) return std::nullopt;
        return held->Play(ids);
    };
}

void UIAudioManager::FillHandlers() {
    playHandlers.clear();
    playHandlers[AudioCompositeType::Parallel] =
        NodeHandler(&UIAudioManager::parallelNode, AudioCompositeType::Parallel);
    playHandlers[AudioCompositeType::Sequence] =
        NodeHandler(&UIAudioManager::sequenceNode, AudioCompositeType::Sequence);
    playHandlers[AudioCompositeType::Single] =
        NodeHandler(&UIAudioManager::singleNode, AudioCompositeType::Single);
}

std::optional<std::vector<int>> UIAudioManager::Play(AudioCompositeType type,
                                                     const std::vector<int>& audioIds) {
    if (!isInit) {
        FillHandlers();
        isInit = true;
    }
    auto it = playHandlers.find(type);
    if (it == playHandlers.end()) return std::nullopt;
    return it->second(audioIds);
}

int UIAudioManager::PlayParallel(int audioId) {
    if (!parallelNode)
        parallelNode = AudioManager::Instance().CreateNode(AudioCompositeType::Parallel, nullptr);
    // PlayOne returns the GUID directly. The list path below covers a missing node or one of
    // another class, and turns an empty answer into 0.
    if (auto* node = dynamic_cast<AudioParallel*>(parallelNode.get()))
        return node->PlayOne(audioId);
    auto ids = Play(AudioCompositeType::Parallel, {audioId});
    return ids && !ids->empty() ? ids->front() : 0;
}

void UIAudioManager::StopParallelAudioByGUID(int guid) {
    if (parallelNode) parallelNode->StopByGUID(guid);
}

bool UIAudioManager::IsParallelAudioLive(int guid) const {
    return parallelNode && parallelNode->Holds(guid);
}

void UIAudioManager::StopParallelNode(int voiceType) {
    CLog::AudioLog("StopParallelNode==StopParallelNode[" + std::to_string(voiceType) + "]");
    // The number is compared with the VoiceType values: 1 stops music, 2 stops sounds, 0 stops
    // both.
    if (parallelNode) parallelNode->Stop(voiceType);
}

void UIAudioManager::PauseParallerNode(bool pause) {
    if (parallelNode) parallelNode->Pause(pause);
}

void UIAudioManager::PauseAll(bool pause) {
    for (auto* node : {&parallelNode, &sequenceNode, &singleNode})
        if (*node) (*node)->Pause(pause);
}

void UIAudioManager::StopAll() {
    for (auto* node : {&parallelNode, &sequenceNode, &singleNode}) {
        if (!*node) continue;
        (*node)->Stop(0);
        // Stopping a sequence or single node destroys its root object, so the node cannot serve
        // again; the empty pointer makes the next Play build a new one.
        node->reset();
    }
}

void UIAudioManager::StopSingleNode(bool stop) {
    if (!singleNode) return;
    if (stop)
        singleNode->Stop(0);
    else
        playHandlers[AudioCompositeType::Single] =
            NodeHandler(&UIAudioManager::singleNode, AudioCompositeType::Single);
}

// Scene.

SceneAudioManager& SceneAudioManager::Instance() {
    static SceneAudioManager instance;
    return instance;
}

void SceneAudioManager::Play(AudioCompositeType type, eng::Object* target,
                             const std::vector<int>& audioIds) {
    if (!isInit) {
        playHandlers.clear();
        // Parallel is the one kind registered here; a request of another type finds no handler and
        // is dropped without a word.
        playHandlers[AudioCompositeType::Parallel] = [this](eng::Object* t,
                                                            const std::vector<int>& ids) {
            if (!parallelNode)
                parallelNode =
                    AudioManager::Instance().CreateNode(AudioCompositeType::Parallel, nullptr);
            // The target becomes the node's root for this call, and a null target plays nothing.
            if (parallelNode) parallelNode->Play(t, ids);
        };
        // With A3D the call just makes sure that a listener exists; it does not put it under the
        // interface camera.
        AudioManager::Instance().MoveAudioListen(AudioMode::A3D);
        isInit = true;
    }
    auto it = playHandlers.find(type);
    if (it != playHandlers.end()) it->second(target, audioIds);
}

void SceneAudioManager::PauseParallerNode(bool pause) {
    if (parallelNode) parallelNode->Pause(pause);
}

void SceneAudioManager::StopAll() {
    if (!parallelNode) return;
    parallelNode->Stop(0);
    parallelNode.reset();
}

void SceneAudioManager::Destroy() {
    // DestroyNode stops the sounds and then takes the id out of the manager's map.
    if (parallelNode) AudioManager::Instance().DestroyNode(parallelNode->GetNodeId());
}

}  // namespace gf
