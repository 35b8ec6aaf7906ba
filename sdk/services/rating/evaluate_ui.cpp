/*
 * Builds and runs a rating window whose layout follows a version text, and keeps the player's
 * progress in the global data. OpenWindow creates the single instance on first use, builds the
 * window or shows the existing one again, then counts and saves the open. The buttons lead to the
 * click methods, which end in CloseWindow, except that a low star score first reveals further
 * buttons. The IsShowEvaluate flag is the shared record of an answer, and each change of it here
 * is followed by a save.
 */
#include "sdk/services/rating/evaluate_ui.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/window/ui_module.h"
#include "framework/ui/window/ui_outlet.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/util.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {
namespace {

// Holds the one instance behind Instance, Reset and OpenWindow; it is empty until the first open
// and again after Reset.
std::unique_ptr<EvaluateUI>& Slot() {
    static std::unique_ptr<EvaluateUI> instance;
    return instance;
}

void Save() {
    gf::UserDataPrefs::OnSave();
}

void ShowStore() {
    if (auto* user = AppUserManager::Instance()) user->ShowEvaluate();
}

void ShowFeedback() {
    if (auto* user = AppUserManager::Instance()) user->ShowFeedback();
}

void Show(eng::Object* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

EvaluateUI* EvaluateUI::Instance() {
    return Slot().get();
}

void EvaluateUI::Reset() {
    Slot().reset();
}

// The match is exact: "2.5", "2.50" and "3.4" all fall through to new2Point5.
EvaluateVersion EvaluateUI::VersionOf(const std::string& text) {
    if (text == "0") return EvaluateVersion::Close;
    if (text == "1") return EvaluateVersion::old;
    if (text == "2.4") return EvaluateVersion::new2Point4;
    if (text == "2.51") return EvaluateVersion::new2Point51;
    if (text == "2.1") return EvaluateVersion::new2Point1;
    return EvaluateVersion::new2Point5;
}

int EvaluateUI::StarsNeeded(EvaluateVersion version) {
    if (version == EvaluateVersion::new2Point5) return 5;
    if (version == EvaluateVersion::new2Point1) return 1;
    return 4;
}

// On landscape the formula equals height / 950: a canvas 760 high gives 1 - 190 / 950 = 0.8, and
// at 950 it meets the unscaled 1 without a jump. The portrait case looks only at the reference
// width, not at the height.
float EvaluateUI::ScaleFor(bool hasScaler, bool portrait, float referenceWidth,
                           float canvasHeight) {
    if (!hasScaler) return 1;
    if (portrait) return referenceWidth == 720 ? 0.66f : 1.f;
    return canvasHeight < 950 ? 1 - (950 - canvasHeight) / 950 : 1.f;
}

void EvaluateUI::OpenWindow(const std::string& version, std::shared_ptr<eng::TemplateAsset> window,
                            std::function<void()> onClose) {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<EvaluateUI>();
        slot->m_Version = VersionOf(version);
    }
    EvaluateUI& ui = *slot;
    // If an earlier build failed, m_Root is still empty and this open tries again with the window
    // it was given.
    if (ui.m_Root)
        ui.m_Root->setActive(true);  // a window passed now is not used
    else
        ui.BuildWindow(std::move(window));
    ui.m_OnClose = std::move(onClose);
    gf::GlobalData::CheckNewDay();
    gf::GlobalData::SetLastShowEvaluateUIDay(gf::GlobalData::Day());
    const int count = gf::GlobalData::ShowEvaluateUICount() + 1;
    gf::GlobalData::SetShowEvaluateUICount(count);
    // Each of the two reports filters by version, so at most one is sent, and none for the ask
    // layout or Close. A stored count of 0 gives the label open1.
    ui.ReportOldEvent("open" + std::to_string(count));
    ui.ReportStarEvent("open" + std::to_string(count));
    // A stored count of 2 becomes 3 here and sets the flag without an answer from the player. This
    // comes before Save so that the flag is saved along with the count.
    if (count >= 3) gf::GlobalData::SetIsShowEvaluate(1);
    Save();
}

void EvaluateUI::BuildWindow(std::shared_ptr<eng::TemplateAsset> window) {
    if (!window) window = gf::UIModule::Loader().LoadBuiltin(kTemplate);
    if (!window) {
        gf::CLog::Error(std::string("内置资源不存在:") + kTemplate);
        return;
    }
    auto& module = gf::GameFrameEntry::GetModule<gf::UIModule>();
    eng::Object* parent = module._GetUINode("UIMessage");
    std::string error;
    eng::InstantiateOptions options;
    options.parent = parent;
    m_Root = eng::instantiate(*window, options, &error);
    if (!m_Root) {
        gf::CLog::Error("评价界面实例化失败:" + error);
        return;
    }

    eng::Object* canvas = module.CanvasObject();
    auto* scaler = canvas ? canvas->get<eng::CanvasScaler>() : nullptr;
    float height = 0;
    if (canvas)
        if (auto* rect = canvas->get<eng::RectTransform>()) height = rect->rect().height;
    const float f = ScaleFor(scaler != nullptr, gf::AppSetting::IsPortrait,
                             scaler ? scaler->referenceResolution.x : 0, height);
    m_Root->transform().setLocalScale({f, f, f});
    auto& rect = m_Root->getOrAdd<eng::RectTransform>();
    // Anchors at both corners with no size delta or offset stretch the window over its parent.
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    rect.setAnchoredPosition({0, 0});

    gf::OutletTable table;
    // A failed read is only logged and the build goes on; a part that is missing from the table
    // comes back null from FindOutlet and is skipped.
    if (!gf::ReadOutlets(*m_Root, table, error)) gf::CLog::Error("评价界面的UIOutlet错误:" + error);
    for (auto& [name, object] : table) outlets_[name] = object;

    // All three layouts are hidden first, so the result does not depend on which of them the
    // template had switched on.
    Show(FindOutlet("Old"), false);
    Show(FindOutlet("New"), false);
    Show(FindOutlet("XunWenpingjia"), false);

    if (m_Version == EvaluateVersion::new2Point51) {
        Show(FindOutlet("XunWenpingjia"), true);
        SetText("XwTitle", "EvaluateUI.xunwenTitle");
        m_FalseButton = eng::Ref<eng::Button>(
            ButtonOf("btnXwNo", "EvaluateUI.xunwenNo", [this] { OnAskNoClick(); }));
        m_TrueButton = eng::Ref<eng::Button>(
            ButtonOf("btnXwGoEvaluate", "EvaluateUI.xunwenYes", [this] { OnAskYesClick(); }));
    } else if (m_Version == EvaluateVersion::old) {
        Show(FindOutlet("Old"), true);
        // Empty label keys leave the template's own texts on these buttons.
        ButtonOf("btnUnLike", "", [this] { OnUnlikeClick(); });
        ButtonOf("btnWait", "", [this] { OnWaitClick(); });
        ButtonOf("btnGoEvaluate", "", [this] { OnLikeClick(); });
    } else {
        Show(FindOutlet("New"), true);
        SetText("New_title", "EvaluateUI.Title");
        SetText("New_Des", "EvaluateUI.Des");
        m_FalseButton = eng::Ref<eng::Button>(
            ButtonOf("NewBtnFasle", "EvaluateUI.False", [this] { OnNewFalseClick(); }));
        m_TrueButton = eng::Ref<eng::Button>(
            ButtonOf("NewBtnTrue", "EvaluateUI.True", [this] { OnNewTrueClick(); }));
        m_NextButton = eng::Ref<eng::Button>(
            ButtonOf("NewBtnNext", "EvaluateUI.Ignore", [this] { OnNewNextClick(); }));
        // These two belong to the step after a low score, so they stay hidden until OnStarChosen
        // shows them.
        if (m_TrueButton) m_TrueButton->object().setActive(false);
        if (m_FalseButton) m_FalseButton->object().setActive(false);
        m_NoChoise = eng::Ref<eng::Object>(FindOutlet("NoChoise"));
        if (m_NoChoise)
            for (eng::Button* b : m_NoChoise->getAllInChildren<eng::Button>(true)) {
                m_StarButtons.emplace_back(b);
                // The object's name is the star value: a button named 4 calls OnStarChosen with 4,
                // so renaming star buttons in the template changes the score.
                const std::string name = b->object().name();
                b->onClick.addListener([this, name] { OnStarChosen(name); });
            }
        m_Choise = eng::Ref<eng::Object>(FindOutlet("Choise"));
        if (m_Choise) {
            for (eng::Image* i : m_Choise->getAllInChildren<eng::Image>(true))
                m_StarImages.emplace_back(i);
            m_Choise->setActive(false);
        }
    }
}

// For parts the layout expects: a missing name is logged as a setup error, while Part stays silent
// about it.
eng::Object* EvaluateUI::FindOutlet(const std::string& name) const {
    auto it = outlets_.find(name);
    if (it == outlets_.end()) {
        gf::CLog::Error("未找到GameObject对象,请在UIOutlet中设置:" + name);
        return nullptr;
    }
    return it->second.get();
}

eng::Object* EvaluateUI::Part(const std::string& name) const {
    auto it = outlets_.find(name);
    return it == outlets_.end() ? nullptr : it->second.get();
}

// Null when the part is missing or has no Button, so callers test the stored result before using
// it.
eng::Button* EvaluateUI::ButtonOf(const std::string& name, const std::string& labelKey,
                                  std::function<void()> click) {
    eng::Object* o = FindOutlet(name);
    if (!o) return nullptr;
    if (!labelKey.empty())
        if (auto* text = o->getInChildren<eng::Text>(true))
            text->setText(gf::GameFrameLang::Get(labelKey));
    gf::UIExtension::AddClick(o, std::move(click));
    return o->get<eng::Button>();
}

void EvaluateUI::SetText(const std::string& name, const std::string& key) {
    eng::Object* o = FindOutlet(name);
    if (!o) return;
    if (auto* text = o->get<eng::Text>()) text->setText(gf::GameFrameLang::Get(key));
}

void EvaluateUI::ReportOldEvent(const std::string& label) const {
    if (m_Version != EvaluateVersion::old) return;
    if (auto* reports = ReportManager::Instance()) reports->ReportEvent("pingjia", label, 0);
}

void EvaluateUI::ReportStarEvent(const std::string& label) const {
    if (m_Version != EvaluateVersion::new2Point4 && m_Version != EvaluateVersion::new2Point5 &&
        m_Version != EvaluateVersion::new2Point1)
        return;
    if (auto* reports = ReportManager::Instance()) reports->ReportEvent("xingpinjia", label, 0);
}

void EvaluateUI::OnStarChosen(const std::string& name) {
    if (gf::GlobalData::IsShowEvaluate() == 1) return;
    // A name that is not a number counts as 0 stars, which is below every threshold.
    const int stars = Util::ParseInt32(name).value_or(0);
    gf::GlobalData::SetIsShowEvaluate(1);
    Save();
    ReportStarEvent("click" + std::to_string(stars));
    if (stars >= StarsNeeded(m_Version)) {
        ShowStore();
        CloseWindow();
        return;
    }
    // Keeps as many images as stars were chosen: with 5 images and 3 stars, indexes 4 and 3 are
    // hidden and 0 to 2 stay. It relies on the images being listed in star order.
    for (int i = static_cast<int>(m_StarImages.size()) - 1; i >= stars && i >= 0; --i)
        if (m_StarImages[i]) m_StarImages[i]->object().setActive(false);
    Show(m_Choise.get(), true);
    if (m_TrueButton) m_TrueButton->object().setActive(true);
    if (m_FalseButton) m_FalseButton->object().setActive(true);
    if (m_NextButton) m_NextButton->object().setActive(false);
}

void EvaluateUI::OnLikeClick() {
    ReportOldEvent("like");
    ShowStore();
    // Set and saved before CloseWindow, which runs the game's callback, so that code already finds
    // the answer on record.
    gf::GlobalData::SetIsShowEvaluate(1);
    Save();
    CloseWindow();
}

void EvaluateUI::OnUnlikeClick() {
    ReportOldEvent("feedback");
    ShowFeedback();
    gf::GlobalData::SetIsShowEvaluate(1);
    Save();
    CloseWindow();
}

// Leaves the flag alone, so waiting does not count as an answer.
void EvaluateUI::OnWaitClick() {
    ReportOldEvent("close");
    CloseWindow();
}

void EvaluateUI::OnAskYesClick() {
    gf::GlobalData::SetIsShowEvaluate(1);
    Save();
    ShowStore();
    CloseWindow();
}

void EvaluateUI::OnAskNoClick() {
    CloseWindow();
}

// Its button appears only after a low score, when OnStarChosen has already set and saved the flag.
void EvaluateUI::OnNewTrueClick() {
    ShowFeedback();
    CloseWindow();
}

void EvaluateUI::OnNewFalseClick() {
    CloseWindow();
}

void EvaluateUI::OnNewNextClick() {
    ReportStarEvent("close");
    CloseWindow();
}

// Hides the window instead of destroying it, so the next OpenWindow can reuse it with its layout
// and listeners. The callback stays stored until the next open replaces it.
void EvaluateUI::CloseWindow() {
    if (m_Root) m_Root->setActive(false);
    if (m_OnClose) m_OnClose();
}

}  // namespace sdk
