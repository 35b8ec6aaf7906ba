/*
 * Builds the account removal window from a template and runs its pages, countdown and buttons.
 * Make picks and instantiates the template; awake collects the named outlets, then wires the
 * buttons to page changes. Show starts a round, update counts it down, and RefreshLogoutButton
 * swaps the timer for the logout button, called both by the end of the countdown and by the
 * toggle. The owner supplies the confirm callback and must report the result through
 * LoginOutComplete, which takes the loading mask away.
 */
#include "game/common/login/login_out_ui.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/types.h"
#include "engine/core/player.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/window/ui_module.h"
#include "framework/ui/window/ui_outlet.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/services/rating/rating_link.h"

namespace game::login {

namespace {

// The position in this list is the page number that ShowPage takes, so the order must match the
// literals 0 to 4 used below.
constexpr const char* kPageNames[LoginOutUI::kPageCount] = {
    "LogoutProtocolPanel", "confirmPanel1", "confirmPanel2", "LogoutSuc", "LogoutFail"};

// Anchors on the parent's corners with a zero size delta make the object fill its parent and
// follow its size.
void Stretch(eng::Object& o) {
    o.transform().setLocalScale({1, 1, 1});
    auto& rect = o.getOrAdd<eng::RectTransform>();
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    rect.setAnchoredPosition({0, 0});
}

void SetShown(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->setActive(on);
}

std::optional<gf::ResourceCollection> BuiltinCollection() {
    auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    if (!assets) return std::nullopt;
    auto text = std::dynamic_pointer_cast<eng::TextAsset>(
        assets->builtin("ResourceCollection", eng::TextAsset::kKind));
    if (!text) return std::nullopt;
    // The parser may throw on a bad record. That is logged and becomes nullopt, so Make can still
    // fall back to the built-in template.
    try {
        return sdk::ParseResourceCollection(text->text());
    } catch (const std::exception& e) {
        gf::CLog::Warning(std::string("ResourceCollection读取失败：") + e.what());
        return std::nullopt;
    }
}

const char* GroupName(gf::DomainGroup g) {
    // Indexed by the enum's number, so the names must follow the order of gf::DomainGroup, and a
    // new group needs an entry here.
    static constexpr const char* names[] = {"None", "A", "B", "C", "D", "E"};
    return names[static_cast<int>(g)];
}

}  // namespace

eng::Object* LoginOutUI::Make(const gf::ResourceCollection* collection) {
    // Declared at function scope because collection may point into it until the template has been
    // instantiated.
    std::optional<gf::ResourceCollection> builtin;
    if (!collection) {
        builtin = BuiltinCollection();
        if (builtin) collection = &*builtin;
    }
    auto& module = gf::GameFrameEntry::GetModule<gf::UIModule>();
    eng::InstantiateOptions options;
    options.parent = module._GetUINode("UIMessage");
    std::string error;
    eng::Object* made = nullptr;
    if (collection && collection->domainGroup != gf::DomainGroup::None) {
        const auto& chosen =
            gf::AppSetting::IsPortrait ? collection->LoginoutUIV : collection->LoginoutUIH;
        if (chosen) {
            made = eng::instantiate(*chosen, options, &error).get();
            if (made)
                gf::CLog::Log(gf::LogTAG::Login,
                              "注销登录采取域名[" +
                                  std::string(GroupName(collection->domainGroup)) + "]的资源[" +
                                  chosen->name + "]");
        }
    }
    // Reached when there is no collection, its group is None, it has no template for this
    // orientation, or instantiating that template failed.
    if (!made) {
        const char* name = gf::AppSetting::IsPortrait ? "LogoutUIV" : "LogoutUIH";
        auto asset = gf::UIModule::Loader().LoadBuiltin(name);
        if (asset) made = eng::instantiate(*asset, options, &error).get();
        if (!made) {
            gf::CLog::Error(std::string("注销界面实例化失败:") + name + " " + error);
            return nullptr;
        }
    }
    made->getOrAdd<LoginOutUI>();
    return made;
}

void LoginOutUI::awake() {
    auto& module = gf::GameFrameEntry::GetModule<gf::UIModule>();
    if (eng::Object* node = module._GetUINode("UIMessage"); node && object().parent() != node)
        object().setParent(node);
    Stretch(object());

    gf::OutletTable table;
    std::string error;
    if (!gf::ReadOutlets(object(), table, error))
        gf::CLog::Error("注销界面的UIOutlet错误:" + error);
    // Has to be filled before the lookups and Bind calls below, which all search m_Outlets.
    for (auto& [name, o] : table) m_Outlets[name] = o;

    for (int i = 0; i < kPageCount; ++i)
        m_Pages[i] = eng::Ref<eng::Object>(FindOutlet(kPageNames[i]));
    // Looked up in landscape only, so a portrait template without this group logs no error. In
    // portrait m_TipsGroup stays null and start() changes no spacing.
    if (!gf::AppSetting::IsPortrait) m_TipsGroup = eng::Ref<eng::Object>(FindOutlet("TipsgGroup"));
    m_AgreeToggle = eng::Ref<eng::Toggle>(FindOutletComponent<eng::Toggle>("ToggleChoise"));
    m_TimerGroup = eng::Ref<eng::Object>(FindOutlet("LogoutTimer"));
    m_TimerText = eng::Ref<eng::Text>(FindOutletComponent<eng::Text>("LogoutTimerText"));
    m_LogoutButton = eng::Ref<eng::Object>(FindOutlet("BtnLogout"));

    if (eng::Object* root = FindOutlet("LoginUIRoot")) {
        if (auto loading = gf::UIModule::Loader().LoadBuiltin("UI/LoadingUI")) {
            eng::InstantiateOptions options;
            options.parent = root;
            std::string err;
            if (eng::Object* mask = eng::instantiate(*loading, options, &err).get()) {
                // The mask sits under this root, so the root is switched on and the mask alone is
                // hidden until the player confirms. If the loading template is unavailable,
                // m_Loading stays null and SetShown skips it.
                root->setActive(true);
                Stretch(*mask);
                mask->setActive(false);
                m_Loading = eng::Ref<eng::Object>(mask);
            }
        }
    }

    if (eng::Object* policy = FindOutlet("Btnyszc"))
        if (auto* button = policy->get<eng::Button>())
            sdk::BindFunctionBtn(sdk::SDKOpenFunction::ShowPolicy, button);
    // Needed for a toggle switched on after the countdown has ended, when update no longer calls
    // RefreshLogoutButton.
    if (m_AgreeToggle)
        m_AgreeToggle->onValueChanged.addListener([this](bool) { RefreshLogoutButton(); });
    Bind("BtnLogout", [this] { ShowPage(1); });
    Bind("BtnConfirmPanel1True", [this] { ShowPage(2); });
    Bind("BtnConfirmPanel2Logout", [this] {
        // The mask goes up once the callback has returned, so LoginOutComplete has to come later
        // than this handler and not from inside m_OnConfirm.
        if (m_OnConfirm) m_OnConfirm();
        SetShown(m_Loading, true);
    });
    Bind("BtnQuitGame", [] {
        if (auto* tools = sdk::SDKToolManager::Instance()) tools->AppQuit();
    });
    for (const char* cancel :
         {"BtnCancel", "BtnConfirmPanel1Cancel", "BtnConfirmPanel2Cancel", "BtnLogoutFailClose"})
        Bind(cancel, [this] { Hide(); });
}

void LoginOutUI::start() {
    const auto lang = gf::LangModule::LangTypeStatic;
    if (m_TipsGroup &&
        (lang == gf::ELangType::ZH_CN || lang == gf::ELangType::ZH_TW || lang == gf::ELangType::KO))
        if (auto* column = m_TipsGroup->get<eng::ColumnLayout>()) column->spacing = 40;
}

void LoginOutUI::Bind(const char* name, std::function<void()> action) {
    if (eng::Object* o = FindOutlet(name)) gf::UIExtension::AddClick(o, std::move(action));
}

void LoginOutUI::Hide() {
    object().setActive(false);
}

// Restarts the round whatever state the last one left. The toggle is not reset: if it is still on,
// the logout button appears as soon as the new countdown ends.
void LoginOutUI::Show(std::function<void()> onConfirm) {
    SetShown(m_Loading, false);
    ShowPage(0);
    SetShown(m_TimerGroup, true);
    SetShown(m_LogoutButton, false);
    m_IsCounting = true;
    m_CountDownOver = false;
    m_CountDown = kCountDownSeconds;
    // No remaining second is negative, so -1 makes the next counting update write the text.
    m_ShownSeconds = -1;
    m_Text = gf::GameFrameLang::Get("Logout.uninstall");
    m_OnConfirm = std::move(onConfirm);
}

void LoginOutUI::LoginOutComplete(bool ok) {
    SetShown(m_Loading, false);
    ShowPage(ok ? 3 : 4);
}

void LoginOutUI::update() {
    if (!m_IsCounting) return;
    m_CountDown -= eng::time().deltaTime;
    if (m_CountDown <= 0) {
        // The final text carries no number. It stays visible while the toggle is off, since
        // RefreshLogoutButton then keeps the timer group shown.
        if (m_TimerText) m_TimerText->setText(m_Text);
        m_CountDown = 0;
        m_IsCounting = false;
        m_CountDownOver = true;
        RefreshLogoutButton();
        return;
    }
    // The text changes once a second; nothing is built in the frames between.
    const int left = static_cast<int>(m_CountDown);
    // The cast cuts off the fraction: 14.98 shows as 14, and the last second before the end shows
    // as 0.
    if (left == m_ShownSeconds) return;
    m_ShownSeconds = left;
    if (m_TimerText) m_TimerText->setText(m_Text + "(" + std::to_string(left) + ")");
}

void LoginOutUI::RefreshLogoutButton() {
    // Without a toggle ready stays false, so a template lacking it never offers the logout button.
    const bool ready = m_CountDownOver && m_AgreeToggle && m_AgreeToggle->isOn();
    SetShown(m_TimerGroup, !ready);
    SetShown(m_LogoutButton, ready);
}

void LoginOutUI::ShowPage(int page) {
    // Switches every page, so at most one is left on; a number outside the list would hide them
    // all.
    for (int i = 0; i < kPageCount; ++i) SetShown(m_Pages[i], i == page);
}

eng::Object* LoginOutUI::FindOutlet(const std::string& name) const {
    auto it = m_Outlets.find(name);
    // An entry whose object is gone counts as missing too.
    if (it == m_Outlets.end() || !it->second) {
        gf::CLog::Error("未找到GameObject对象,请在UIOutlet中设置:" + name);
        return nullptr;
    }
    return it->second.get();
}

// Defined in this source file, which is enough because the callers are here too. A missing object
// is logged by FindOutlet, a missing component by this function, with the same text.
template <class T>
T* LoginOutUI::FindOutletComponent(const std::string& name) const {
    eng::Object* o = FindOutlet(name);
    if (!o) return nullptr;
    T* component = o->get<T>();
    if (!component) gf::CLog::Error("未找到GameObject对象,请在UIOutlet中设置:" + name);
    return component;
}

int LoginOutUI::ShownPage() const {
    // The lowest active page wins; before the first Show the template's own active flags decide.
    for (int i = 0; i < kPageCount; ++i)
        if (m_Pages[i] && m_Pages[i]->activeSelf()) return i;
    return -1;
}

bool LoginOutUI::LoadingShown() const {
    return m_Loading && m_Loading->activeSelf();
}

bool LoginOutUI::CountDownShown() const {
    return m_TimerGroup && m_TimerGroup->activeSelf();
}

bool LoginOutUI::LogoutButtonShown() const {
    return m_LogoutButton && m_LogoutButton->activeSelf();
}

std::string LoginOutUI::TimerText() const {
    return m_TimerText ? m_TimerText->text() : std::string();
}

eng::Object* LoginOutUI::Outlet(const std::string& name) const {
    // Looks up without logging, unlike FindOutlet, so asking for a name that may be absent leaves
    // no error behind.
    auto it = m_Outlets.find(name);
    return it == m_Outlets.end() ? nullptr : it->second.get();
}

}  // namespace game::login
