/*
 * Shows and hides one shared dialog and one loading mask, both held by a single instance made on
 * demand. The static calls turn language keys into label strings and pass them to ShowTwo or
 * ShowOne, which build the dialog if needed, switch on just the buttons they want and store the
 * callbacks last. A click goes through Click, which looks up the callback stored at that moment,
 * so the listeners are added once per built dialog and serve later shows too. The closing calls
 * and the inspection getters read the slot directly and never create the instance.
 */
#include "framework/ui/widgets/confirm_tips.h"

#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/window/ui_module.h"
#include "framework/ui/window/ui_outlet.h"

namespace gf {

namespace {

// A function-local static, so the slot exists from its first use. Reset empties it and the next
// Instance() fills it again.
std::unique_ptr<ConfirmTips>& Slot() {
    static std::unique_ptr<ConfirmTips> instance;
    return instance;
}

// Returns an empty reference, after logging, when the asset is missing or cannot be instantiated.
// Callers test for that and try again at the next show.
eng::Ref<eng::Object> FromBuiltin(const std::string& path) {
    auto asset = UIModule::Loader().LoadBuiltin(path);
    if (!asset) {
        CLog::Error("内置资源不存在:" + path);
        return {};
    }
    eng::Object* node = GameFrameEntry::GetModule<UIModule>()._GetUINode("UIStory");
    std::string error;
    eng::InstantiateOptions options;
    options.parent = node;
    auto copy = eng::instantiate(*asset, options, &error);
    if (!copy) CLog::Error("内置资源实例化失败:" + path + " " + error);
    return copy;
}

std::string LangText(const std::string& key) {
    return GameFrameEntry::GetModule<LangModule>().Get(key);
}

}  // namespace

ConfirmTips& ConfirmTips::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new ConfirmTips());
    return *slot;
}

void ConfirmTips::Reset() {
    Slot().reset();
}

void ConfirmTips::CreateConfirm() {
    // Buttons of an earlier dialog must go first, because Label addresses this list by position.
    buttons.clear();
    confirmUI = FromBuiltin("UI/ConfirmUI");
    if (!confirmUI) return;
    confirmUI->transform().setLocalPosition({});
    confirmUI->transform().setLocalScale({1, 1, 1});
    OutletObjects outlets(confirmUI.get());
    struct Wanted {
        const char* name;
        Callback ConfirmTips::*callback;
        const char* missing;
    };
    // Row order matters: ShowTwo labels positions 0 and 1, ShowOne position 2.
    static const Wanted kButtons[] = {
        {"btnTrue", &ConfirmTips::onTrue, "未完成订单界面的确认按钮未找到"},
        {"btnFalse", &ConfirmTips::onFalse, "未完成订单界面的取消按钮未找到"},
        {"btnReconnect", &ConfirmTips::onReconnect, "未完成订单界面的重连按钮未找到"},
    };
    for (const Wanted& w : kButtons) {
        auto* button = outlets.GetComponen<eng::Button>(w.name);
        if (!button) {
            CLog::Error(w.missing);
            continue;
        }
        buttons.emplace_back(button);
        auto which = w.callback;
        // The listener captures just the member pointer and finds the instance at click time.
        // After Reset it therefore reaches a fresh instance with empty callbacks, not a destroyed
        // one.
        button->onClick.addListener([which] { Instance().Click(which); });
    }
    contentText = eng::Ref<eng::Text>(outlets.GetComponen<eng::Text>("content"));
    // Built hidden; ShowTwo and ShowOne activate it once labels and content are set.
    confirmUI->setActive(false);
}

void ConfirmTips::Click(Callback ConfirmTips::*which) {
    int shows = shows_;
    // Runs a copy, because a callback that shows the dialog again overwrites the very member it
    // was started from. Example: shows_ is 3 at the click; a callback that shows again makes it 4,
    // the numbers differ and the dialog stays. Otherwise it is hidden.
    if (Callback fn = this->*which) fn();
    // A callback that showed the dialog again keeps it up.
    if (shows_ == shows && confirmUI) confirmUI->setActive(false);
}

// Also switches the button on, which is what selects the visible buttons after the callers have
// hidden them all. An index past the list does nothing.
void ConfirmTips::Label(std::size_t index, const std::string& label) {
    if (index >= buttons.size() || !buttons[index]) return;
    eng::Object& o = buttons[index]->object();
    o.setActive(true);
    if (auto* text = o.getInChildren<eng::Text>(true)) text->setText(label);
}

void ConfirmTips::ShowTwo(const std::string& content, Callback t, const std::string& trueLabel,
                          const std::string& falseLabel, Callback f) {
    if (!confirmUI) CreateConfirm();
    // With no dialog to show, the call ends here and the callbacks are dropped without being run.
    if (!confirmUI) return;
    for (auto& b : buttons)
        if (b) b->object().setActive(false);
    Label(0, trueLabel);
    Label(1, falseLabel);
    onTrue = nullptr;
    onFalse = nullptr;
    if (contentText) contentText->setText(content);
    // In front of the loading mask, which shares the layer.
    confirmUI->setAsLastSibling();
    confirmUI->setActive(true);
    // Counts completed shows only, since a failed build has returned before this point.
    ++shows_;
    onTrue = std::move(t);
    onFalse = std::move(f);
}

void ConfirmTips::ShowOne(const std::string& content, const std::string& label, Callback r) {
    if (!confirmUI) CreateConfirm();
    if (!confirmUI) return;
    for (auto& b : buttons)
        if (b) b->object().setActive(false);
    Label(2, label);
    onReconnect = nullptr;
    if (contentText) contentText->setText(content);
    confirmUI->setAsLastSibling();
    confirmUI->setActive(true);
    ++shows_;
    onReconnect = std::move(r);
}

void ConfirmTips::ShowConfirm(const std::string& content, Callback onTrue, Callback onFalse) {
    ShowConfirm(content, std::move(onTrue), GameFrameLangKey::True, GameFrameLangKey::Fasle,
                std::move(onFalse));
}

void ConfirmTips::ShowConfirm(const std::string& content, Callback onTrue,
                              const std::string& trueKey, const std::string& falseKey,
                              Callback onFalse) {
    // Labels are resolved here, at show time, and are plain strings from then on.
    Instance().ShowTwo(content, std::move(onTrue), LangText(trueKey), LangText(falseKey),
                       std::move(onFalse));
}

void ConfirmTips::ShowConfirm(const std::string& content, Callback onTrue, GameFrameLangKey trueKey,
                              GameFrameLangKey falseKey, Callback onFalse) {
    Instance().ShowTwo(content, std::move(onTrue), GameFrameLang::Get(trueKey),
                       GameFrameLang::Get(falseKey), std::move(onFalse));
}

void ConfirmTips::ShowConfirm(const std::string& content, const std::string& key,
                              Callback onReconnect) {
    Instance().ShowOne(content, LangText(key), std::move(onReconnect));
}

void ConfirmTips::ShowConfirm(const std::string& content, GameFrameLangKey key,
                              Callback onReconnect) {
    Instance().ShowOne(content, GameFrameLang::Get(key), std::move(onReconnect));
}

// Hides the dialog without running onTrue or onFalse.
void ConfirmTips::CloseConfirm() {
    auto& slot = Slot();
    if (!slot || !slot->confirmUI) return;
    slot->onTrue = nullptr;
    slot->onFalse = nullptr;
    slot->confirmUI->setActive(false);
}

void ConfirmTips::ShowLoadingUI() {
    auto& self = Instance();
    if (!self.loadingUI) {
        self.loadingUI = FromBuiltin("UI/LoadingUI");
        if (!self.loadingUI) return;
        self.loadingUI->transform().setLocalScale({1, 1, 1});
        if (auto* rt = self.loadingUI->get<eng::RectTransform>()) {
            // Anchors at opposite corners with zero offsets stretch the mask over its whole
            // parent.
            rt->setAnchors({0, 0}, {1, 1});
            rt->setOffsetMin({0, 0});
            rt->setOffsetMax({0, 0});
        }
        self.loadingUI->setActive(false);
    }
    // Shows are not counted: after two calls a single CloseLoadingUI hides the mask.
    self.loadingUI->setActive(true);
}

void ConfirmTips::CloseLoadingUI() {
    auto& slot = Slot();
    if (slot && slot->loadingUI) slot->loadingUI->setActive(false);
}

eng::Object* ConfirmTips::ConfirmObject() {
    return Slot() ? Slot()->confirmUI.get() : nullptr;
}

eng::Object* ConfirmTips::LoadingObject() {
    return Slot() ? Slot()->loadingUI.get() : nullptr;
}

std::vector<eng::Button*> ConfirmTips::Buttons() {
    std::vector<eng::Button*> out;
    if (Slot())
        for (auto& b : Slot()->buttons) out.push_back(b.get());
    return out;
}

eng::Text* ConfirmTips::ContentText() {
    return Slot() ? Slot()->contentText.get() : nullptr;
}

}  // namespace gf
