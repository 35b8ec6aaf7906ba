#include "framework/kernel/core/game_frame_mono.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/web/web.h"
#include "framework/data/clog.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/args.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"

namespace gf {

namespace {

std::optional<Bytes> FromHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    Bytes out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc() || p != hex.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(value));
    }
    return out;
}

}  // namespace

std::string_view ToString(PauseSource source) {
    switch (source) {
        case PauseSource::AppFocus:
            return "AppFocus";
        case PauseSource::AppPause:
            return "AppPause";
        case PauseSource::ActiveTriggerPause:
            return "ActiveTriggerPause";
    }
    return "?";
}

GameFrameMono& GameFrameMono::Instance() {
    if (GameFrameMono* m = instance_.get()) return *m;
    eng::Object* object = eng::world().find("GameFrameMono");
    if (!object) {
        object = eng::Object::create("GameFrameMono").get();
        object->keepAcrossLoads();
    }
    GameFrameMono& mono = object->getOrAdd<GameFrameMono>();
    instance_ = eng::Ref<GameFrameMono>(&mono);
    return mono;
}

void GameFrameMono::Init() {
    CLog::FrameworkLog("初始化GameFrameMono");
    Instance().isReady_ = true;
    mainThreadId_ = std::this_thread::get_id();
}

std::thread::id GameFrameMono::MainThreadId() {
    return mainThreadId_;
}

void GameFrameMono::onFocus(bool focused) {
    if (!isReady_) return;
    SetFocus(focused);
    SetPause(!focused, PauseSource::AppFocus);
}

void GameFrameMono::onPause(bool paused) {
    if (!isReady_) return;
    SetPause(paused, PauseSource::AppPause);
}

void GameFrameMono::SetFocus(bool hasFocus) {
    if (hasFocus == isFocus_) return;
    isFocus_ = hasFocus;
    MsgDispatcher::SendMessage(GlobalEventType::GameFocus, Args::Of(isFocus_));
}

void GameFrameMono::SetPause(bool pause, PauseSource source) {
    if (pause) {
        if (state_ == PauseState::Normal) {
            state_ = PauseState::Pause;
            source_ = source;
            Broadcast();
        } else if (source > source_) {
            source_ = source;
        }
        return;
    }
    if (state_ != PauseState::Pause || source < source_) return;
    state_ = PauseState::Normal;
    if (source == source_)
        CLog::FrameworkLog(fmt::format("GamePause：游戏继续  来源[{0}]", ToString(source)));
    else
        CLog::FrameworkLog(
            fmt::format("GamePause：被更高优先级来源解除暂停  来源[{0}]  当前状态来源[{1}]",
                        ToString(source), ToString(source_)));
    Broadcast();
}

void GameFrameMono::Broadcast() {
    MsgDispatcher::SendMessage(GlobalEventType::NewGamePause,
                               Args::Of(state_ == PauseState::Pause, source_));
}

std::string GameFrameMono::GetDomainValue(const std::string& gameName, DType type,
                                          const std::string& businessName) const {
    return domainData_.GetValue(gameName, type, businessName);
}

void GameFrameMono::LoadDomainTable() {
    auto sealed = FromHex(DomainTableAddressHex);
    auto address = sealed ? FileCipher::DecryptToString(*sealed) : std::nullopt;
    if (!address) {
        CLog::Error("加载域名错误:域名表地址无法解密");
        return;
    }
    if (!address->starts_with("https://")) {
        CLog::Error("加载域名错误:域名表地址不是https，不下载: " + *address);
        return;
    }
    startRoutine(DomainTableLoader(*address));
}

eng::Routine GameFrameMono::DomainTableLoader(std::string url) {
    CLog::FrameworkLog("加载域名表：ReadDomainConfig");
    std::optional<std::string> bytes;
    if (DomainFetch) {
        bytes = co_await DomainFetch(std::move(url));
    } else {
        // A domain table is a few KB; a longer answer is refused unread.
        eng::web::Request request{.url = std::move(url), .maxBody = 1024 * 1024};
        eng::web::Response response = co_await eng::web::fetch(std::move(request));
        if (response.ok()) bytes = std::move(response.body);
    }
    if (!bytes) co_return;  // transfer errors keep the previous table silently
    ApplyDomainTable(*bytes);
}

bool GameFrameMono::ApplyDomainTable(const std::string& bytes) {
    auto text = FileCipher::DecryptToString(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!text) {
        CLog::Error("加载域名错误:无法解密");
        return false;
    }
    CLog::FrameworkLog("加载域名表成功");
    std::string error;
    auto data = DomainData::Parse(*text, &error);
    if (!data) {
        CLog::Error("加载域名错误:" + error);
        return false;
    }
    domainData_ = std::move(*data);
    return true;
}

}  // namespace gf
