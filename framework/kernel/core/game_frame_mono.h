// The framework's persistent scene object "GameFrameMono": turns the engine's focus and pause
// notices and the game's own pause requests into one pause state with a source, and holds the
// downloaded domain table.
//
// Sources by strength: AppFocus < AppPause < ActiveTriggerPause. A resume from a weaker source
// than the one holding the pause is ignored, so losing focus during a game pause and regaining
// it does not resume the game. Every change is sent as "GF_NewGamePause" [bool paused,
// PauseSource]; a focus change as "GF_GameFocus" [bool hasFocus].
//
//   gf::GameFrameMono::Init();                 // at application start
//   gf::GameFrameEntry::PauseGame(true, true); // the game pauses (time scale 0)
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "framework/kernel/core/domain_data.h"

namespace gf {

enum class PauseState { Normal, Pause };
enum class PauseSource { AppFocus, AppPause, ActiveTriggerPause };
std::string_view ToString(PauseSource source);

class GameFrameMono : public eng::Component {
    ENG_COMPONENT(GameFrameMono)
public:
    // Finds or creates the object "GameFrameMono" (kept across scene loads) and its component.
    static GameFrameMono& Instance();
    // Logs "初始化GameFrameMono", makes the instance ready and records the main thread.
    static void Init();
    static std::thread::id MainThreadId();

    bool IsReady() const { return isReady_; }
    bool IsFocus() const { return isFocus_; }
    PauseState State() const { return state_; }
    PauseSource Source() const { return source_; }
    void SetFocus(bool hasFocus);
    void SetPause(bool pause, PauseSource source);

    // The domain table. The address is a deployment setting stored enciphered (downloaded-tables
    // key); only https addresses are fetched.
    static inline std::string DomainTableAddressHex =
        "2569b32ec7273eadad8dc62be5bfd4196a91192a4c08e3ed5a8423f8743b0525"
        "fc097d8e883ac582c8f889cb2a7ebf77e27a000de218435b91cdd203be733ee1"
        "b724b6cb784020b4";
    // How bytes are fetched from an address: nullopt on a transfer error. Empty: the engine's
    // web requests (TLS verified).
    using Fetch = std::function<eng::Task<std::optional<std::string>>(std::string url)>;
    static inline Fetch DomainFetch;

    std::string GetDomainValue(const std::string& gameName, DType type,
                               const std::string& businessName) const;
    void LoadDomainTable();
    // Deciphers and parses a downloaded table and makes it current; on failure logs
    // "加载域名错误:" with the reason and keeps the previous table.
    bool ApplyDomainTable(const std::string& bytes);
    const DomainData& Domains() const { return domainData_; }

protected:
    void onFocus(bool focused) override;
    void onPause(bool paused) override;

private:
    eng::Routine DomainTableLoader(std::string url);
    void Broadcast();

    bool isReady_ = false;
    bool isFocus_ = true;
    PauseState state_ = PauseState::Normal;
    PauseSource source_ = PauseSource::AppFocus;
    DomainData domainData_;

    static inline eng::Ref<GameFrameMono> instance_;
    static inline std::thread::id mainThreadId_;
};

}  // namespace gf
