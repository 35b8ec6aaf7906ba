// Playback nodes: how the actions of one node relate.
//   AudioParallel   every requested sound at once, kept by GUID; Play returns the GUIDs
//   AudioSequence   one after another (a Loop row plays once)
//   AudioSingle     one at a time: a new request stops the current sound and starts when it
//                   has ended (a fading sound's last second included)
// Nodes are made by AudioManager::CreateNode; each sends "AudioPlayStart" and "AudioPlayEnd"
// with the action's GUID. A sequence or single node destroys its own object when stopped and
// plays nothing more; a parallel node can go on playing.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/media/audio/audio_action_base.h"

namespace gf {

class AudioCompositeBase : public std::enable_shared_from_this<AudioCompositeBase> {
public:
    AudioCompositeBase(eng::Object* parent, int nodeId, std::string name);
    virtual ~AudioCompositeBase() = default;
    AudioCompositeBase(const AudioCompositeBase&) = delete;
    AudioCompositeBase& operator=(const AudioCompositeBase&) = delete;

    virtual void StopByGUID(int) {}
    // Whether the sound of that GUID is still loading or playing.
    virtual bool Holds(int) const { return false; }
    virtual std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) = 0;
    virtual std::optional<std::vector<int>> Play(eng::Object* target,
                                                 const std::vector<int>& audioIds) = 0;
    // voiceType 0: every sound; 1 music; 2 sounds (parallel only).
    virtual void Stop(int voiceType) = 0;
    virtual void Pause(bool pause) = 0;
    virtual void Destroy() = 0;

    int GetNodeId() const { return s_NodeId; }
    eng::Object* Root() const { return s_AudioRoot.get(); }
    static AudioActionType getAudioType(int audioId);

protected:
    std::shared_ptr<AudioActionBase> NewAudio(AudioActionType type, int audioId,
                                              AudioActionBase::Callback start,
                                              AudioActionBase::Callback end);
    static void SendStart(int guid);
    static void SendEnd(int guid);

    int s_NodeId = 0;
    eng::Ref<eng::Object> s_AudioRoot;
};

// Keeps up to kPoolCap pooled actions for its sounds, so that a sound started in steady play
// makes nothing new; with every one of them busy, a sound gets an action of its own, made and
// freed as an unpooled one.
class AudioParallel : public AudioCompositeBase {
public:
    using AudioCompositeBase::AudioCompositeBase;
    ~AudioParallel() override;
    static constexpr std::size_t kPoolCap = 32;

    void StopByGUID(int guid) override;
    bool Holds(int guid) const override { return Action(guid) != nullptr; }
    // An id whose row has an unknown Ptype makes no action: its slot holds 0.
    std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) override;
    std::optional<std::vector<int>> Play(eng::Object* target,
                                         const std::vector<int>& audioIds) override;
    void Stop(int voiceType) override;
    void Pause(bool pause) override;
    void Destroy() override;
    std::size_t ActionCount() const { return actionDic.size(); }
    AudioActionBase* Action(int guid) const;
    // One sound: its GUID, 0 when no action was made.
    int PlayOne(int audioId);
    std::size_t PoolSize() const { return pool_.size(); }

private:
    using Entry = std::pair<int, std::shared_ptr<AudioActionBase>>;
    struct Slot {
        AudioActionType kind;
        std::shared_ptr<AudioActionBase> action;
    };
    // A pooled action begun as audioId's sound, or an unpooled one past the cap; null for an
    // unknown kind.
    std::shared_ptr<AudioActionBase> Take(AudioActionType type, int audioId);
    std::shared_ptr<AudioActionBase> MakePooled(AudioActionType type);
    AudioActionBase::Callback EndCall();
    // The node's one volume listener, for its pooled actions.
    void RelayVolume(const Args& args);
    std::vector<Entry>::iterator Find(int guid);
    std::vector<Entry>::const_iterator Find(int guid) const;
    void Erase(int guid);

    // Entered when made, so that a stop by GUID reaches an action whose clip is loading. In
    // GUID order.
    std::vector<Entry> actionDic;
    std::recursive_mutex actionLock;
    std::vector<Slot> pool_;
    MsgDispatcher::EventHandler volumeRelay_;
};

class AudioSequence : public AudioCompositeBase {
public:
    using AudioCompositeBase::AudioCompositeBase;
    // An id of an unknown Ptype is skipped.
    std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) override;
    std::optional<std::vector<int>> Play(eng::Object*, const std::vector<int>&) override {
        return std::nullopt;
    }
    void Stop(int voiceType) override;
    void Pause(bool pause) override;
    void Destroy() override;
    std::size_t QueueLength() const { return actionQueue.size(); }

private:
    void StartHead();
    void OnActionEnd(int guid);

    std::deque<std::shared_ptr<AudioActionBase>> actionQueue;
    bool isStopping = false;
};

class AudioSingle : public AudioCompositeBase {
public:
    using AudioCompositeBase::AudioCompositeBase;
    std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) override;
    std::optional<std::vector<int>> Play(eng::Object*, const std::vector<int>&) override {
        return std::nullopt;
    }
    void Stop(int voiceType) override;
    void Pause(bool pause) override;
    void Destroy() override;
    AudioActionBase* Current() const { return curAction.get(); }
    AudioActionBase* Next() const { return nextAction.get(); }

private:
    void StartCurrent();
    void OnActionEnd(int guid);

    std::shared_ptr<AudioActionBase> curAction;
    std::shared_ptr<AudioActionBase> nextAction;
    bool curStopping = false;  // the current sound was asked to stop for the waiting one
};

}  // namespace gf
