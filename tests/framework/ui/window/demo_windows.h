// Windows of the tests, in namespace Demo: their templates are "UI/Demo/<Class>".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ui/window/base_ui.h"

namespace gf::test::Demo {

// One log shared by every window in the process. It outlives a single test, so a test clears it
// before the part it wants to compare.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// Records each hook by name in call order. Where a hook calls the base, the name goes in first, so
// anything logged from within the base call lands after it.
class LoggingUI : public BaseUI {
public:
    void InitializeComponent() override { HookLog().push_back("InitializeComponent"); }
    void Normalize() override {
        HookLog().push_back("Normalize");
        BaseUI::Normalize();
    }
    void VisibleBefore(bool) override { HookLog().push_back("VisibleBefore"); }
    void VisibleImp(bool v) override {
        HookLog().push_back("VisibleImp");
        BaseUI::VisibleImp(v);
    }
    void InitializeSkin() override { HookLog().push_back("InitializeSkin"); }
    void Initialize() override { HookLog().push_back("Initialize"); }
    void Awake() override { HookLog().push_back("Awake"); }
    void Dispose() override {
        HookLog().push_back("Dispose");
        BaseUI::Dispose();
    }
    void showLoading() override {
        HookLog().push_back("showLoading");
        BaseUI::showLoading();
    }
    void closeLoading() override {
        HookLog().push_back("closeLoading");
        BaseUI::closeLoading();
    }
    void OpenLater() override { HookLog().push_back("OpenLater"); }
    void CloseBefore() override { HookLog().push_back("CloseBefore"); }
    void Refresh() override { HookLog().push_back("Refresh"); }
};

// The classes behave alike, but each needs its own type: windows are found by class, and a second
// Show of an open class returns the window already there.
class WinA : public LoggingUI {};
class WinB : public LoggingUI {};
class WinC : public LoggingUI {};

class PopupUI : public LoggingUI {
public:
    PopupUI() { UINode = EUINode::UIPopup; }
};

class AnimUI : public LoggingUI {
public:
    AnimUI() {
        OpenAnim = EUIAnim::ScaleIn;
        CloseAnim = EUIAnim::ScaleOut;
        EnableLoading = true;
    }
};

// Fails to start while failures is above zero.
class FlakyUI : public LoggingUI {
public:
    // Static because it must be set before Show creates the window. With 1, the first start throws
    // and lowers it to 0, so the next one passes.
    static inline int failures = 0;
    void showLoading() override {
        if (failures > 0) {
            --failures;
            throw std::runtime_error("loading mask unavailable");
        }
    }
};

// Left out of the fixture's template list; its test supplies first a template with a repeated
// outlet name, then a mended one.
class DupUI : public LoggingUI {};

}  // namespace gf::test::Demo
