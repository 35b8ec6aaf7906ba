// EvaluateUI: the framework's own rating window, one per run. Laid out by the version text
// (the online parameter "pingjia2020", fixed at the first open): the ask layout ("2.51"), the
// old layout ("1") or the star layout (every other text; stars needed: 1 for "2.1", 4 for
// "2.4" and "0", 5 for "2.5" and the rest). It counts its opens and remembers that the player
// answered (saved at once).
//
//   sdk::EvaluateUI::OpenWindow("2.5", nullptr, [] { resume(); });   // built-in "UI/EvaluateUI"
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"

namespace sdk {

enum class EvaluateVersion {
    Close = 0,
    old = 1,
    new2Point4 = 2,
    new2Point5 = 3,
    new2Point51 = 4,
    new3Point4 = 5,
    new3Point5 = 6,
    new2Point1 = 7
};

class EvaluateUI {
public:
    static constexpr const char* kTemplate = "UI/EvaluateUI";

    static void OpenWindow(const std::string& version, std::shared_ptr<eng::TemplateAsset> window,
                           std::function<void()> onClose);
    // The one window of the run, or none before the first open.
    static EvaluateUI* Instance();
    // Forgets the window (a new run).
    static void Reset();

    static EvaluateVersion VersionOf(const std::string& text);
    static int StarsNeeded(EvaluateVersion version);
    // The window's scale: 0.66 on a portrait canvas of reference width 720, h/950 on a
    // landscape canvas lower than 950, else 1; 1 without a canvas scaler.
    static float ScaleFor(bool hasScaler, bool portrait, float referenceWidth, float canvasHeight);

    EvaluateVersion Version() const { return m_Version; }
    eng::Object* Root() const { return m_Root.get(); }
    bool IsOpen() const { return m_Root && m_Root->activeSelf(); }

    // The player's actions (the buttons call these).
    void OnStarChosen(const std::string& name);
    void OnLikeClick();
    void OnUnlikeClick();
    void OnWaitClick();
    void OnAskYesClick();
    void OnAskNoClick();
    void OnNewTrueClick();
    void OnNewFalseClick();
    void OnNewNextClick();
    void CloseWindow();

    // Parts, for inspection.
    const std::vector<eng::Ref<eng::Image>>& StarImages() const { return m_StarImages; }
    const std::vector<eng::Ref<eng::Button>>& StarButtons() const { return m_StarButtons; }
    eng::Object* Part(const std::string& name) const;

private:
    void BuildWindow(std::shared_ptr<eng::TemplateAsset> window);
    void ReportOldEvent(const std::string& label) const;
    void ReportStarEvent(const std::string& label) const;
    eng::Object* FindOutlet(const std::string& name) const;
    eng::Button* ButtonOf(const std::string& name, const std::string& labelKey,
                          std::function<void()> click);
    void SetText(const std::string& name, const std::string& key);

    eng::Ref<eng::Object> m_Root;
    EvaluateVersion m_Version = EvaluateVersion::new2Point5;
    std::function<void()> m_OnClose;
    eng::Ref<eng::Object> m_NoChoise, m_Choise;
    std::vector<eng::Ref<eng::Image>> m_StarImages;
    std::vector<eng::Ref<eng::Button>> m_StarButtons;
    eng::Ref<eng::Button> m_NextButton, m_FalseButton, m_TrueButton;
    std::map<std::string, eng::Ref<eng::Object>, std::less<>> outlets_;
};

}  // namespace sdk
