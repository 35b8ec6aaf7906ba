#include "framework/resources/version_module.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/web/web.h"
#include "framework/data/clog.h"
#include "framework/data/file_manager.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/keyword_encryption.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/resources/resources_module.h"

namespace gf {

namespace {

std::string bytesToDecipheredText(const std::string& body) {
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()),
                                        body.size());
    return FileManager::Instance().DecryptString(bytes);
}

std::vector<std::string> splitBar(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto bar = text.find('|', start);
        out.emplace_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

void VersionMondule::Init(const Args&) {
    if (IsInit) {
        if (InitCallBack) InitCallBack();
        return;
    }
    if (AppSetting::UseNewRes) {
        InitDone();
        return;
    }
    UpdateManager::StartRoutine(InitRoutine());
}

void VersionMondule::Complete() {
    if (!AppSetting::UseNewRes) {
        if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>())
            res->bundleServices = services_;
        else
            GameFrameEntry::GetModule<ResourcesModule>().bundleServices = services_;
    }
    IsInit = true;
    CLog::Log("初始化VersionMondule完成");
    if (InitCallBack) InitCallBack();
}

eng::Routine VersionMondule::InitRoutine() {
    co_await KeywordEncryption::LoadKeywordTable();
    co_await AppSetting::LoadProjectSetting();
    if (hooks_.awaitLoadGameInfo) co_await hooks_.awaitLoadGameInfo();

    const std::string game = AppSetting::MineGameName();
    auto type = static_cast<GPAssetPackType>(hooks_.gameAssetType ? hooks_.gameAssetType(game) : 0);
    if (type == GPAssetPackType::Disable) {
        co_await eng::wait::nextFrame();
        if (auto it = cache_.find(game); it != cache_.end()) {
            services_ = it->second;
            Complete();
        } else {
            UpdateManager::StartRoutine(StreamingRoutine());
        }
        co_return;
    }

    CLog::Log("资源进行了谷歌资源分包");
    co_await eng::wait::seconds(0.5);
    std::string folder = hooks_.assetPackPath ? hooks_.assetPackPath(game) : std::string();
    if (folder.empty()) {
        CLog::Error("谷歌资源未下载完成");
        if (hooks_.showToast) hooks_.showToast("警告：谷歌资源未下载完成");
        co_return;
    }

    std::string text;
    std::string root;
    if (type == GPAssetPackType::InstallTime) {
        root = replaceAll(folder, "assets", eng::app().streamingAssetsPath().generic_string());
        std::string address = root + "/ABFiles.txt";
        CLog::Log("开始加载谷歌分包资源abfile文件:" + address);
        eng::web::Request request{.url = address};  // named: g++ 12 frees a braced one twice
        auto response = co_await eng::web::fetch(std::move(request));
        if (!response.ok())
            CLog::Error("加载谷歌资源abfile错误：" + response.error);
        else
            text = bytesToDecipheredText(response.body);
    } else {
        root = folder;
        CLog::Log("开始读取abfile文件Ondemand:" + root + "/ABFiles.txt");
        text = FileManager::Instance().ReadFilByEncrypt(root + "/ABFiles.txt");
    }
    if (text.empty()) {
        CLog::Error("谷歌资源abfile文件为空");
        co_return;
    }
    services_ = std::make_shared<DirectoryBundleServices>(text, root, static_cast<int>(type));
    Complete();
}

eng::Routine VersionMondule::StreamingRoutine() {
    std::string address = AppSetting::StreamingAssetsURL() + "ABFiles.txt";
    if (AppSetting::IsDYResMode_Web() && !AppSetting::DynamicABFile.empty())
        address = AppSetting::StreamingAssetsURL() + AppSetting::DynamicABFile;
    eng::log::info("StreamingABFiles" + address);
    eng::web::Request request{.url = address};  // named: g++ 12 frees a braced one twice
    auto response = co_await eng::web::fetch(std::move(request));
    if (!response.ok()) {
        CLog::Error("加载ABFileStreaming错误：" + response.error);
        co_return;
    }
    std::string text;
    if (AppSetting::IsReleaseAB) {
        text = bytesToDecipheredText(response.body);
        eng::log::info("ABFileStreaming正式：");
    } else {
        text = response.body;
        eng::log::info("ABFileStreaming测试：");
    }
    auto services = std::make_shared<StreamingBundleServices>();
    services->ReadStreamingPatchManifest(text);
    services_ = services;
    const std::string game = AppSetting::MineGameName();
    if (cache_.contains(game))
        CLog::Warning("已经缓存了ABFile文件，又重新加载了一遍");
    else
        cache_[game] = services_;
    Complete();
}

eng::Routine VersionMondule::TestLoadABFiles(std::string folder) {
    std::string address = "file://" + folder + "/ABFiles.txt";
    CLog::Log("测试WebRequest加载,abFiles=" + address);
    eng::web::Request request{.url = address};  // named: g++ 12 frees a braced one twice
    auto response = co_await eng::web::fetch(std::move(request));
    if (!response.ok()) {
        CLog::Error(response.error);
        co_return;
    }
    if (AppSetting::IsReleaseAB) {
        bytesToDecipheredText(response.body);
        eng::log::info("ABFilePersistent正式：");
    } else {
        eng::log::info("ABFilePersistent测试：");
    }
}

std::string ABResFile::GetFileString() const {
    return File + "|" + MD5 + "|" + std::to_string(Size) + "|" + (isStreaming ? "True" : "False") +
           "|" + std::to_string(Version);
}

ABResInfo::ABResInfo(std::string_view text, bool isStreaming) {
    std::size_t lineStart = 0;
    bool header = true;
    while (lineStart <= text.size()) {
        auto end = text.find('\n', lineStart);
        std::string_view line =
            text.substr(lineStart, end == std::string_view::npos ? end : end - lineStart);
        lineStart = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto f = splitBar(line);
        if (header) {
            header = false;
            if (!f.empty()) std::from_chars(f[0].data(), f[0].data() + f[0].size(), Version);
            if (f.size() > 1) VersionData = f[1];
            continue;
        }
        if (f.size() < 4) continue;
        ABResFile file;
        file.File = f[0];
        file.ObfuscatorName = f[1];
        file.MD5 = f[2];
        std::from_chars(f[3].data(), f[3].data() + f[3].size(), file.Size);
        if (f.size() == 5) {
            file.isStreaming = f[3] == "True";
            std::from_chars(f[4].data(), f[4].data() + f[4].size(), file.Version);
        } else {
            file.isStreaming = isStreaming;
            file.Version = isStreaming ? Version : 0;
        }
        dicFileInfo[file.File] = file;
    }
}

}  // namespace gf
