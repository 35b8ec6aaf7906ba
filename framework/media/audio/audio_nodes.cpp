/*
 * Plays sounds in three ways: all at once, one after another, or one at a time with the newest
 * request waiting for the current sound to end. A request becomes an action of the kind its table
 * row names, and the action's end call comes back to the node, which updates its records and then
 * announces the end. Those callbacks hold the node weakly, because the node owns the actions and a
 * strong pointer would keep both alive for good. An action may be disposed inside its own Play, so
 * each node tests IsDisposed right after starting one. The parallel node also keeps a capped pool
 * of reusable actions and passes volume messages on to them.
 */
#include "framework/media/audio/audio_nodes.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "framework/data/clog.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/media/audio/audio_actions.h"
#include "framework/media/audio/audio_manager.h"

namespace gf {

namespace {
// Must match the name AudioManager::SetMusicGameVolume sends, or pooled actions stop following
// volume changes.
constexpr std::string_view kVolumeEvent = "GlobalVolumeChange";
}  // namespace

// Base.

AudioCompositeBase::AudioCompositeBase(eng::Object* parent, int nodeId, std::string name)
    : s_NodeId(nodeId), s_AudioRoot(eng::Object::create(std::move(name), parent)) {}

AudioActionType AudioCompositeBase::getAudioType(int audioId) {
    const AudioData* row = AudioManager::Instance().GetAudioData(audioId);
    // An id without a row counts as Once, so an action is still made; it then ends by itself when
    // it is played.
    return row ? static_cast<AudioActionType>(row->Ptype) : AudioActionType::Once;
}

std::shared_ptr<AudioActionBase> AudioCompositeBase::NewAudio(AudioActionType type, int audioId,
                                                              AudioActionBase::Callback start,
                                                              AudioActionBase::Callback end) {
    eng::Object* root = s_AudioRoot.get();
    // The type is cast from a number in the table, so it can lie outside the enumeration; such a
    // value falls through to the error below.
    switch (type) {
        case AudioActionType::Once:
            return AudioActionBase::Make<AudioOnceAction>(root, audioId, std::move(start),
                                                          std::move(end));
        case AudioActionType::Loop:
            return AudioActionBase::Make<AudioLoopAction>(root, audioId, std::move(start),
                                                          std::move(end));
        case AudioActionType::Fade:
            return AudioActionBase::Make<AudioFadeAction>(root, audioId, std::move(start),
                                                          std::move(end));
        case AudioActionType::LoopFade:
            return AudioActionBase::Make<AudioLoopFadeAction>(root, audioId, std::move(start),
                                                              std::move(end));
    }
    CLog::Error(fmt::format("Audio:音效[{}]的播放类型({})未知", audioId, static_cast<int>(type)));
    return nullptr;
}

// The arguments are only made for someone to hear them: most sounds start and end unheard.
void AudioCompositeBase::SendStart(int guid) {
    if (MsgDispatcher::HasEventListener("AudioPlayStart"))
        MsgDispatcher::SendMessage("AudioPlayStart", Args::Of(guid));
}

void AudioCompositeBase::SendEnd(int guid) {
    if (MsgDispatcher::HasEventListener("AudioPlayEnd"))
        MsgDispatcher::SendMessage("AudioPlayEnd", Args::Of(guid));
}

// Parallel.

AudioParallel::~AudioParallel() {
    // Pooled actions still sounding end as unpooled ones do; idle ones leave the frame calls.
    for (auto& slot : pool_) slot.action->Orphan();
}

std::optional<std::vector<int>> AudioParallel::Play(const std::vector<int>& audioIds) {
    if (audioIds.empty()) return std::nullopt;
    std::vector<int> guids;
    guids.reserve(audioIds.size());
    // A sound that could not be made puts 0 in its place, so the GUIDs stay aligned with audioIds.
    for (int id : audioIds) guids.push_back(PlayOne(id));
    return guids;
}

std::optional<std::vector<int>> AudioParallel::Play(eng::Object* target,
                                                    const std::vector<int>& audioIds) {
    if (!target) return std::nullopt;
    // The new root stays in place for later calls too, until another target replaces it.
    s_AudioRoot = target;
    return Play(audioIds);
}

AudioActionBase::Callback AudioParallel::EndCall() {
    std::weak_ptr<AudioCompositeBase> weak = weak_from_this();
    return [weak](int guid) {
        if (auto node = std::static_pointer_cast<AudioParallel>(weak.lock())) {
            // Stop holds this same lock while it stops actions, so the lock has to admit the
            // thread that already owns it if an end call arrives within Stop.
            std::lock_guard lock(node->actionLock);
            node->Erase(guid);
        }
        // Sent after the entry is gone and the lock released: a listener that asks about this GUID
        // learns that it is no longer live. It is sent even when the node itself no longer exists.
        SendEnd(guid);
    };
}

// Pooled actions are made without a root or an id; Begin supplies both each time one is taken. An
// unknown kind gives null, which sends Take to NewAudio.
std::shared_ptr<AudioActionBase> AudioParallel::MakePooled(AudioActionType type) {
    switch (type) {
        case AudioActionType::Once:
            return AudioActionBase::MakePooled<AudioOnceAction>(SendStart, EndCall());
        case AudioActionType::Loop:
            return AudioActionBase::MakePooled<AudioLoopAction>(SendStart, EndCall());
        case AudioActionType::Fade:
            return AudioActionBase::MakePooled<AudioFadeAction>(SendStart, EndCall());
        case AudioActionType::LoopFade:
            return AudioActionBase::MakePooled<AudioLoopFadeAction>(SendStart, EndCall());
    }
    return nullptr;
}

// Looks for a free action of the wanted kind first. Failing that it makes a new one, which is
// added while the pool is below kPoolCap and otherwise replaces a free action of another kind.
// With the cap reached and no action free, the sound gets an unpooled action.
std::shared_ptr<AudioActionBase> AudioParallel::Take(AudioActionType type, int audioId) {
    // The relay is (re)entered while the node has pooled actions: clearing the bus drops it.
    if (volumeRelay_ && !MsgDispatcher::HasEventListener(kVolumeEvent, volumeRelay_))
        MsgDispatcher::AddEventListener(kVolumeEvent, volumeRelay_);
    eng::Object* root = s_AudioRoot.get();
    Slot* spare = nullptr;  // a free action of another kind, replaced at the cap
    for (auto& slot : pool_) {
        if (!slot.action->Reusable()) continue;
        if (slot.kind == type) {
            slot.action->Begin(root, audioId);
            return slot.action;
        }
        if (!spare) spare = &slot;
    }
    // Past the cap with every action busy (or an unknown kind, which NewAudio reports).
    if (pool_.size() >= kPoolCap && !spare) return NewAudio(type, audioId, SendStart, EndCall());
    auto made = MakePooled(type);
    if (!made) return NewAudio(type, audioId, SendStart, EndCall());
    if (!volumeRelay_) {
        // The message bus keeps the handler, so it holds the node weakly and does nothing once the
        // node is gone.
        std::weak_ptr<AudioCompositeBase> weak = weak_from_this();
        volumeRelay_ = MsgDispatcher::EventHandler([weak](const Args& args) {
            if (auto node = std::static_pointer_cast<AudioParallel>(weak.lock()))
                node->RelayVolume(args);
        });
        pool_.reserve(kPoolCap);
        actionDic.reserve(kPoolCap);
    }
    if (pool_.size() >= kPoolCap) {
        // Orphaned before it is overwritten, as in the destructor, so the replaced action does not
        // stay behind in the frame calls.
        spare->action->Orphan();
        *spare = Slot{type, made};
    } else {
        pool_.push_back(Slot{type, made});
    }
    // The check at the top is skipped when the relay has just been created, so the first
    // registration happens here; the test prevents a second one.
    if (!MsgDispatcher::HasEventListener(kVolumeEvent, volumeRelay_))
        MsgDispatcher::AddEventListener(kVolumeEvent, volumeRelay_);
    made->Begin(root, audioId);
    return made;
}

void AudioParallel::RelayVolume(const Args& args) {
    // In start order, as the actions' own listeners would hear it.
    std::array<AudioActionBase*, kPoolCap> live{};
    // n cannot pass the array's size, because Take never grows the pool beyond kPoolCap.
    std::size_t n = 0;
    for (auto& slot : pool_)
        if (!slot.action->IsDisposed()) live[n++] = slot.action.get();
    std::sort(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(n),
              [](auto* a, auto* b) { return a->GetAudioGuid() < b->GetAudioGuid(); });
    // The live actions were collected before the first one is told, so the order is fixed even if
    // an action is disposed on the way.
    for (std::size_t i = 0; i < n; ++i) live[i]->OnVolumeEvent(args);
}

// A binary search, which needs actionDic sorted by GUID. With entries 4, 7 and 9, a search for 8
// stops at 9, sees that it differs and returns end.
std::vector<AudioParallel::Entry>::iterator AudioParallel::Find(int guid) {
    auto it = std::lower_bound(actionDic.begin(), actionDic.end(), guid,
                               [](const Entry& e, int g) { return e.first < g; });
    return it != actionDic.end() && it->first == guid ? it : actionDic.end();
}

std::vector<AudioParallel::Entry>::const_iterator AudioParallel::Find(int guid) const {
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<AudioParallel*>(this)->Find(guid);
}

void AudioParallel::Erase(int guid) {
    auto it = Find(guid);
    // A missing GUID is normal: the end call and Stop can both try to erase the same entry.
    if (it != actionDic.end()) actionDic.erase(it);
}

int AudioParallel::PlayOne(int audioId) {
    // Actions that ended without a word (no clip) leave no entry behind, and free their record.
    std::erase_if(actionDic, [](const Entry& entry) { return entry.second->IsDisposed(); });
    auto action = Take(getAudioType(audioId), audioId);
    if (!action) return 0;
    const int guid = action->GetAudioGuid();
    // Inserting at the lower bound keeps the list sorted, which Find depends on.
    auto at = std::lower_bound(actionDic.begin(), actionDic.end(), guid,
                               [](const Entry& e, int g) { return e.first < g; });
    actionDic.insert(at, Entry{guid, action});
    // Played after the insertion, so an end call that arrives inside Play finds its entry.
    action->Play();
    // The GUID is still returned for a sound that ended at once, but Holds has no entry left for
    // it.
    if (action->IsDisposed()) Erase(guid);
    return guid;
}

AudioActionBase* AudioParallel::Action(int guid) const {
    auto it = Find(guid);
    return it == actionDic.end() ? nullptr : it->second.get();
}

void AudioParallel::StopByGUID(int guid) {
    auto it = Find(guid);
    if (it == actionDic.end()) return;
    // A copy, because the end call may erase the entry while Stop is still running on the action.
    // A fading sound stays listed until its fade is over.
    auto action = it->second;
    action->Stop();
}

void AudioParallel::Stop(int voiceType) {
    if (actionDic.empty()) return;
    std::lock_guard lock(actionLock);
    // The keys are copied because stopping an action can erase entries, which would invalidate
    // iterators; each key is looked up again before use.
    std::vector<int> keys;
    keys.reserve(actionDic.size());
    for (const auto& entry : actionDic) keys.push_back(entry.first);
    for (int key : keys) {
        auto it = Find(key);
        if (it == actionDic.end()) continue;
        auto action = it->second;
        // 0 matches both voice types. With 1, a sound of type 2 is passed over and plays on.
        if (voiceType != 0 && static_cast<int>(action->S_VoiceType()) != voiceType) continue;
        action->Stop();
        Erase(key);
    }
}

void AudioParallel::Pause(bool pause) {
    // Actions that are still loading have no source and are left as they are.
    for (auto& [guid, action] : actionDic)
        if (action->GetAudioSource()) action->Pause(pause);
}

void AudioParallel::Destroy() {
    actionDic.clear();
    if (s_AudioRoot) eng::destroy(s_AudioRoot.get());
}

// Sequence.

std::optional<std::vector<int>> AudioSequence::Play(const std::vector<int>& audioIds) {
    std::weak_ptr<AudioCompositeBase> weak = weak_from_this();
    for (int id : audioIds) {
        AudioActionType type = getAudioType(id);
        // A looping sound has no natural end, so the entries behind it would never get their turn.
        if (type == AudioActionType::Loop) type = AudioActionType::Once;
        auto action = NewAudio(type, id, SendStart, [weak](int guid) {
            if (auto node = std::static_pointer_cast<AudioSequence>(weak.lock()))
                node->OnActionEnd(guid);
            else
                SendEnd(guid);
        });
        if (!action) continue;
        // Taken before the push: only an empty queue needs a start from here. Play({5, 6}) on an
        // idle node starts 5, and 6 waits for OnActionEnd.
        const bool idle = actionQueue.empty();
        actionQueue.push_back(action);
        if (idle) StartHead();
    }
    return std::nullopt;
}

void AudioSequence::StartHead() {
    // A head that cannot play (no row) is skipped, so the queue never stalls on it.
    while (!actionQueue.empty()) {
        // The copy keeps the action alive if its entry is popped while Play is running.
        auto head = actionQueue.front();
        head->Play();
        if (!head->IsDisposed()) return;
        actionQueue.pop_front();
    }
}

void AudioSequence::OnActionEnd(int guid) {
    // While Stop is at work the queue belongs to it, so an end call then neither pops nor starts
    // anything and just sends the message.
    if (!isStopping && !actionQueue.empty()) actionQueue.pop_front();
    SendEnd(guid);
    if (!isStopping && !actionQueue.empty()) StartHead();
}

void AudioSequence::Stop(int) {
    // Set before the first action is stopped, or its end call could start the next one. Destroy
    // clears it again. The voice type argument is ignored: a sequence stops as a whole.
    isStopping = true;
    auto queue = std::move(actionQueue);
    actionQueue.clear();
    for (auto& action : queue) {
        if (action->GetAudioSource())
            action->Stop();
        else
            action->Dispose();  // never started, or still loading: it must not sound later
    }
    Destroy();
}

void AudioSequence::Pause(bool pause) {
    for (auto& action : actionQueue)
        if (action->GetAudioSource()) action->Pause(pause);
}

void AudioSequence::Destroy() {
    actionQueue.clear();
    isStopping = false;
    // The root is not made again, so after Stop this node has nothing to play under.
    if (s_AudioRoot) eng::destroy(s_AudioRoot.get());
}

// Single.

std::optional<std::vector<int>> AudioSingle::Play(const std::vector<int>& audioIds) {
    // An empty list is handled as id 0, so it still displaces the current sound.
    const int id = audioIds.empty() ? 0 : audioIds.front();
    std::weak_ptr<AudioCompositeBase> weak = weak_from_this();
    auto action = NewAudio(getAudioType(id), id, SendStart, [weak](int guid) {
        if (auto node = std::static_pointer_cast<AudioSingle>(weak.lock()))
            node->OnActionEnd(guid);
        else
            SendEnd(guid);
    });
    if (!action) return std::nullopt;
    if (curAction && curAction->IsDisposed()) curAction.reset();  // ended without a word
    if (!curAction) {
        curAction = action;
        StartCurrent();
        return std::nullopt;
    }
    // Only the newest request waits. With A playing, B requested and then C requested during A's
    // fade-out, B is disposed unheard and C starts when A ends.
    if (nextAction) nextAction->Dispose();  // dropped unstarted
    // Stored before the current sound is stopped, because Stop can end it at once and OnActionEnd
    // then looks for the waiting one.
    nextAction = action;
    // While the current sound already fades out for an earlier request, a second stop would
    // dispose it without its end, and the waiting sound would never start.
    if (!curStopping) {
        // Set before Stop, since an immediate end resets it; set afterwards, it would stay true
        // for the next sound and block its stop.
        curStopping = true;
        curAction->Stop();
    }
    return std::nullopt;
}

void AudioSingle::StartCurrent() {
    // Goes on to the waiting action when the current one is disposed within Play, and ends with
    // curAction empty when none is left.
    while (curAction) {
        curStopping = false;
        curAction->Play();
        if (!curAction->IsDisposed()) return;
        curAction = std::exchange(nextAction, nullptr);
    }
}

void AudioSingle::OnActionEnd(int guid) {
    // Cleared before the message goes out, so a listener that calls Play from it finds the node
    // free.
    curAction.reset();
    curStopping = false;
    SendEnd(guid);
    if (nextAction) {
        curAction = std::exchange(nextAction, nullptr);
        StartCurrent();
    }
}

void AudioSingle::Stop(int) {
    // The waiting action goes first; otherwise the end of the current one would start it.
    if (nextAction) std::exchange(nextAction, nullptr)->Dispose();
    // curAction is emptied before Stop runs, while the temporary keeps the action alive until Stop
    // returns.
    if (curAction) std::exchange(curAction, nullptr)->Stop();
    Destroy();
}

void AudioSingle::Pause(bool pause) {
    // A waiting action has not started, so a pause does not reach it.
    if (curAction && curAction->GetAudioSource()) curAction->Pause(pause);
}

void AudioSingle::Destroy() {
    curAction.reset();
    if (s_AudioRoot) eng::destroy(s_AudioRoot.get());
}

}  // namespace gf
