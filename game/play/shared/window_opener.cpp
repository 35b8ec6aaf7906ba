/*
 * Looks up the window and language modules afresh on each call and takes a null result to mean the
 * module is absent. Only opening reports that as an error; closing then does nothing, and the open
 * test answers false.
 */
#include "game/play/shared/window_opener.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/window/ui_module.h"

namespace game {

namespace {
constexpr const char* kWindowNamespace = "game.MainMenu";
}

void OpenWindow(const std::string& className, gf::Args args) {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    if (!ui) {
        gf::CLog::Error("没有窗口模块，无法打开", className);
        return;
    }
    // A GameFrameException from Open ends here as a log line, so the caller carries on as if the
    // call had worked; other exception types pass through.
    try {
        ui->Open(kWindowNamespace, className, std::move(args));
    } catch (const gf::GameFrameException& e) {
        gf::CLog::Error(e.what());
    }
}

void CloseWindow(const std::string& className) {
    if (auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>()) ui->CloseForName(className);
}

bool IsWindowOpen(const std::string& className) {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui && ui->GetUI(className) != nullptr;
}

std::string LangText(const std::string& key) {
    auto* lang = gf::GameFrameEntry::HaveModule<gf::LangModule>();
    return lang ? lang->Get(key) : key;
}

}  // namespace game
