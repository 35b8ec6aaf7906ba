/*
 * Fills the sound table, derives native file paths for the one-shot rows and creates playback
 * nodes on request. Both forms of InitAudioManager do their work once; ClearNode and ForgetNodes
 * drop the table and lift that mark, so the next call fills it again. Nodes come back here to look
 * up their rows by id, and they play under the audio root unless a parent is given. Volume changes
 * go to GlobalData first and then out as a message that playing actions react to.
 */
#include "framework/media/audio/audio_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/keyword_encryption.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/audio/audio_clip_loader.h"
#include "framework/media/audio/audio_facades.h"
#include "framework/media/audio/audio_nodes.h"
#include "framework/resources/resources_module.h"
#include "framework/ui/window/ui_module.h"

namespace gf {

namespace {

NativeEffectPlayer& NativeSlot() {
    static NativeEffectPlayer native;
    return native;
}

}  // namespace

AudioManager& AudioManager::Instance() {
    static AudioManager instance;
    return instance;
}

void AudioManager::SetNative(NativeEffectPlayer native) {
    NativeSlot() = std::move(native);
}
const NativeEffectPlayer& AudioManager::Native() {
    return NativeSlot();
}

void AudioManager::InitAudioManager() {
    ReadConfig();
}

void AudioManager::InitAudioManager(const std::vector<AudioData>& rows) {
    if (isInitConfig) return;
    isInitConfig = true;
    audioDataDic.emplace();
    // A repeated id replaces the earlier row here, whereas ReadConfig keeps the first row and logs
    // the repeat.
    for (const auto& row : rows) (*audioDataDic)[row.id] = row;
    PreloadAudio();
}

void AudioManager::ReadConfig() {
    if (isInitConfig) return;
    // isInitConfig stays false on this way out, so a later call tries again.
    if (!ConfigRead::configRes && !AppSetting::UseNewRes) {
        CLog::Error("Audio:配置文件AB资源为null");
        return;
    }
    CLog::AudioLog("Audio:设置音频数据");
    audioDataDic.emplace();
    auto rows = ConfigRead::readConfigByName<AudioData>("AudioConfig");
    // A table that yields no rows counts as empty: the init still completes, and it is not
    // repeated until ClearNode or ForgetNodes.
    for (auto& row : rows.value_or(std::vector<AudioData>{})) {
        if (audioDataDic->contains(row.id)) {
            CLog::Error(fmt::format("表[音效表]中有相同键({})", row.id));
            continue;
        }
        // Copied out so the key does not depend on a row that is being moved from in the same
        // call.
        const int id = row.id;
        audioDataDic->emplace(id, std::move(row));
    }
    isInitConfig = true;
    PreloadAudio();
}

std::string AudioManager::NativePath(const AudioData& row) const {
    const std::string lower = AudioClipLoader::Location(row.ResPath);
    // The folder is lower-cased but the file name keeps its case: "Audio/Once/Click" has its last
    // slash at 10 and gives "audio/once/" and "Click". Without a slash, npos + 1 wraps to 0, so
    // the folder is empty and the whole path is the file name.
    const auto cut = row.ResPath.rfind('/');
    const std::string fileName = row.ResPath.substr(cut + 1);
    const std::string folder = lower.substr(0, cut + 1);
    // Only the bundle-manifest mode is built: the asset-package paths are never taken.
    std::string path = AppSetting::PlatformName() + "/" +
                       KeywordEncryption::GetValue(AppSetting::MineGameName()) + "/" + folder +
                       fileName;
    if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>(); res && res->bundleServices) {
        RawAssetInfo info = res->bundleServices->GetRawAssetInfo(folder + fileName);
        // An asset that is not packed in the app is played from its local copy; otherwise the path
        // built above stands.
        if (!info.IsInAPP) path = info.LocalPath;
    }
    CLog::AudioLog("SDK加载音频路径：" + path);
    return path;
}

void AudioManager::PreloadAudio() {
    eng::log::info("开始预加载音频");
    preloadPaths.clear();
    // In id order, so the list is the same on every run.
    std::map<int, const AudioData*> ordered;
    for (const auto& [id, row] : *audioDataDic) ordered[id] = &row;
    for (const auto& [id, row] : ordered) {
        // The folder in the path decides what is preloaded, not the row's Ptype. Rows that are
        // skipped get no native path, so GetAndroidAudioID answers with the empty text for them.
        if (AudioClipLoader::Location(row->ResPath).find("audio/once") == std::string::npos)
            continue;
        std::string path = NativePath(*row);
        // The list is comma-terminated: two paths give "a,b,".
        preloadPaths += path + ",";
        androidAudioIdDic[id] = std::move(path);
    }
    if (Native().PreloadEffect) Native().PreloadEffect(preloadPaths);
    if (!audioRoot) EnsureRoot();
    MoveAudioListen(AudioMode::A2D);
}

void AudioManager::EnsureRoot() {
    audioRoot = eng::Object::create("AudioRoot");
    audioRoot->keepAcrossLoads();
}

// The pointer leads into the table, so it is valid until ClearNode, ForgetNodes or Destroy drops
// the table; do not keep it across those calls.
const AudioData* AudioManager::GetAudioData(int id) const {
    if (!audioDataDic) return nullptr;
    auto it = audioDataDic->find(id);
    return it == audioDataDic->end() ? nullptr : &it->second;
}

const std::string& AudioManager::GetAndroidAudioID(int id) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    auto it = androidAudioIdDic.find(id);
    return it == androidAudioIdDic.end() ? none : it->second;
}

std::shared_ptr<AudioCompositeBase> AudioManager::CreateNode(AudioCompositeType type,
                                                             eng::Object* parent) {
    // A node can be asked for before any init, so the root and the listener are made here on
    // demand.
    if (!audioRoot) {
        eng::log::info("m_AudioRoot是空 播放音频");
        EnsureRoot();
        MoveAudioListen(AudioMode::A2D);
    }
    std::vector<int> used;
    used.reserve(nodeDic.size());
    // Ids in use are excluded from the draw, because a repeated id would replace another node's
    // entry in nodeDic.
    for (const auto& entry : nodeDic) used.push_back(entry.first);
    const int id = AudioClipLoader::RandomId(1, 10000, used);
    eng::Object* under = parent ? parent : audioRoot.get();
    std::shared_ptr<AudioCompositeBase> node;
    switch (type) {
        case AudioCompositeType::Single:
            node = std::make_shared<AudioSingle>(under, id, "single_" + std::to_string(id));
            break;
        case AudioCompositeType::Sequence:
            node = std::make_shared<AudioSequence>(under, id, "sequence_" + std::to_string(id));
            break;
        case AudioCompositeType::Parallel:
            node = std::make_shared<AudioParallel>(under, id, "parallel_" + std::to_string(id));
            break;
        default:
            // Leaves before the registration below, so an unknown type takes no id; the facades
            // treat null as nothing to play.
            return nullptr;
    }
    nodeDic[id] = node;
    return node;
}

void AudioManager::DestroyNode(int nodeId) {
    auto it = nodeDic.find(nodeId);
    if (it == nodeDic.end()) return;
    // The local pointer keeps the node alive through Stop, whose end messages may run code that
    // changes nodeDic. For the same reason the erase goes by key and not by the iterator.
    auto node = it->second;
    node->Stop(0);
    nodeDic.erase(nodeId);
}

void AudioManager::ClearNode() {
    // The nodes are moved out first, so code that runs while they stop can change nodeDic without
    // upsetting this loop. The clear that follows gives the moved-from map a definite empty state.
    auto nodes = std::move(nodeDic);
    nodeDic.clear();
    for (auto& [id, node] : nodes) node->Stop(0);
    audioDataDic.reset();
    isInitConfig = false;
}

// Dropping the table as well makes the next init read it again, as after ClearNode.
void AudioManager::ForgetNodes() {
    nodeDic.clear();
    audioDataDic.reset();
    isInitConfig = false;
}

void AudioManager::MoveAudioListen(AudioMode mode) {
    if (!audioListener) {
        auto object = eng::Object::create("AudioListener");
        object->keepAcrossLoads();
        audioListener = eng::Ref<eng::AudioListener>(&object->add<eng::AudioListener>());
    }
    // Other modes are done once the listener exists; it keeps the parent it has. For A2D it goes
    // under the interface camera, and without a module or camera it stays where it is.
    if (mode != AudioMode::A2D) return;
    auto* ui = GameFrameEntry::HaveModule<UIModule>();
    if (eng::Camera* camera = ui ? ui->UICamera() : nullptr)
        audioListener->object().setParent(&camera->object(), false);
}

void AudioManager::SetMusicGameVolume(VoiceType type, float volume) {
    if (type == VoiceType::Sound)
        GlobalData::SetSoundGameVolume(volume);
    else if (type == VoiceType::Music)
        GlobalData::SetMusicGameVolume(volume);
    // Sent after the value is stored, so a listener that reads GlobalData sees the new volume.
    MsgDispatcher::SendMessage("GlobalVolumeChange", Args::Of(type, volume));
}

// Listeners hear two messages, music first and then sound.
void AudioManager::SetGameVolume(float volume) {
    SetMusicGameVolume(VoiceType::Music, volume);
    SetMusicGameVolume(VoiceType::Sound, volume);
}

void AudioManager::Destroy() {
    if (Native().End) Native().End();
    // Nodes are stopped while the root still exists, since their own root objects may sit under
    // it.
    ClearNode();
    if (audioRoot) eng::destroy(audioRoot.get());
    audioRoot.reset();
    if (audioListener) {
        audioListener->setEnabled(false);  // a new listener may come before the end of the frame
        eng::destroy(&audioListener->object());
    }
    audioListener.reset();
    // The nodes were stopped by ClearNode; this drops the references the facade still holds to
    // them.
    UIAudioManager::Destroy();
}

}  // namespace gf
