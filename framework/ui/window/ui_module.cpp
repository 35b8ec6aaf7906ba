/*
 * Keeps the open windows in one list keyed by simple class name and places them under a canvas
 * found by tag. Init finds the canvas and requests the root template; OnUIRootLoaded attaches it
 * and then reports the module ready. Show and Open both end in ShowWindow, which creates, lists
 * and starts a window, while the close methods take it off the list and leave the rest of the
 * sequence to the window. The loader, the factories and OpenUIStack are static, and Shutdown
 * leaves them as they are.
 */
#include "framework/ui/window/ui_module.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/ui/events.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/window/ui_lang.h"
#include "framework/ui/window/ui_utils.h"

namespace gf {

namespace {

std::shared_ptr<IUILoader>& LoaderSlot() {
    static std::shared_ptr<IUILoader> loader;
    return loader;
}

void Stretch(eng::Object& object) {
    if (auto* rt = object.get<eng::RectTransform>()) {
        rt->setAnchors({0, 0}, {1, 1});
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
}

eng::Routine AfterTwoFrames(std::function<void()> fn) {
    co_await eng::wait::frames(2);
    fn();
}

// Turns the dotted form into the key used by RegisterWindow: "game.MainMenu" with "settingUI"
// gives "game::MainMenu::settingUI". Names already written with "::" pass through unchanged.
std::string QualifiedName(std::string namespaceName, const std::string& className) {
    for (std::size_t at = 0; (at = namespaceName.find('.', at)) != std::string::npos; at += 2)
        namespaceName.replace(at, 1, "::");
    return namespaceName.empty() ? className : namespaceName + "::" + className;
}

}  // namespace

void UIModule::SetLoader(std::shared_ptr<IUILoader> loader) {
    LoaderSlot() = std::move(loader);
}

IUILoader& UIModule::Loader() {
    auto& slot = LoaderSlot();
    if (!slot) slot = std::make_shared<AssetsUILoader>();
    return *slot;
}

std::map<std::string, UIModule::WindowFactory>& UIModule::Factories() {
    static std::map<std::string, WindowFactory> factories;
    return factories;
}

std::vector<std::shared_ptr<BaseUI>>& UIModule::OpenUIStack() {
    static std::vector<std::shared_ptr<BaseUI>> stack;
    return stack;
}

void UIModule::Init(const Args&) {
    if (IsInit) {
        if (InitCallBack) InitCallBack();
        return;
    }
    eng::log::info("开始加载UIModule");
    canvas_ = eng::Ref<eng::Object>(eng::world().findWithTag("GFUICanvas"));
    if (!canvas_) eng::log::error("UIcanvas未找到");
    eng::Object* camera = canvas_ ? canvas_->findChild("UICamera") : nullptr;
    uiCamera_ = eng::Ref<eng::Camera>(camera ? camera->get<eng::Camera>() : nullptr);
    if (!uiCamera_) eng::log::error("UI相机未找到");
    if (canvas_ && !canvas_->parent()) canvas_->keepAcrossLoads();
    // The hook looks the module up on every call instead of holding this, so it does nothing when
    // no module exists.
    LangModule::hooks().refreshWindows = [] {
        if (auto* ui = GameFrameEntry::HaveModule<UIModule>()) ui->RefreshLang();
    };
    Loader().LoadPrefab("UI/UIRoot", [this](std::shared_ptr<UITemplate> record) {
        OnUIRootLoaded(std::move(record));
    });
    Loader().Update();
}

void UIModule::OnUIRootLoaded(std::shared_ptr<UITemplate> record) {
    eng::Ref<eng::Object> root = record ? record->Instantiate(true) : eng::Ref<eng::Object>();
    if (!root) {
        // Windows then open on the canvas itself; the start-up goes on.
        CLog::Error("UIRoot加载失败");
    } else {
        rootObject_ = root;
        uiRoot_ = eng::Ref<eng::RectTransform>(&root->getOrAdd<eng::RectTransform>());
        if (canvas_) root->setParent(canvas_.get(), false);
        root->transform().setLocalScale({1, 1, 1});
        Stretch(*root);
        auto* scaler = canvas_ ? canvas_->get<eng::CanvasScaler>() : nullptr;
        // The root was just stretched, so these offsets are insets from the canvas edges. A canvas
        // 1000 wide gives (1000 - 720) * 0.5 = 140 on each side and leaves 720 in the middle; at
        // 720 or less nothing changes.
        if (AppSetting::IsPortrait && scaler && scaler->matchWidthOrHeight == 1 &&
            AppSetting::isHeightCtrWidthFixedWidth) {
            auto* canvasRect = canvas_->get<eng::RectTransform>();
            float width = canvasRect ? canvasRect->size().x : 0;
            if (width > 720) {
                float inset = (width - 720) * 0.5f;
                uiRoot_->setOffsetMin({inset, 0});
                uiRoot_->setOffsetMax({-inset, 0});
            }
        }
    }
    InitDone();
}

void UIModule::Shutdown() {
    // The list is emptied before any Dispose runs, so a window that calls Forget meanwhile does
    // not alter the list being walked. Windows go before the canvas that holds them.
    auto windows = std::move(uiList_);
    uiList_.clear();
    for (auto& [name, window] : windows)
        if (window) window->Dispose();
    IsInit = false;
    nodeCache_.clear();
    if (canvas_) eng::destroy(canvas_.get());
    canvas_.reset();
    uiRoot_.reset();
    rootObject_.reset();
    loading_.reset();
    canvasComponent_.reset();
}

std::shared_ptr<BaseUI> UIModule::Find(const std::string& name) const {
    for (auto& [key, window] : uiList_)
        if (key == name) return window;
    return nullptr;
}

std::shared_ptr<BaseUI> UIModule::GetUI(const std::string& name) const {
    return Find(name);
}

// A window already open is returned as it is and the new args are dropped. Exceptions derived from
// std::exception end here as a log entry.
std::shared_ptr<BaseUI> UIModule::ShowWindow(const std::string& key, const WindowFactory& factory,
                                             Args args) {
    if (auto open = Find(key)) return open;
    std::shared_ptr<BaseUI> window;
    try {
        window = factory ? factory() : nullptr;
        if (!window) throw GameFrameException("'" + key + "' is not a window.");
        uiList_.emplace_back(key, window);
        window->StartOpen(std::move(args));
    } catch (const std::exception& e) {
        eng::log::error(e.what());
        // A window that failed to start is not kept, so a later open can try again.
        if (window) Forget(*window);
    }
    return window;
}

std::vector<std::string> UIModule::RegisteredWindows() {
    std::vector<std::string> names;
    for (auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

// An unknown class throws to the caller, unlike a failing start, which ShowWindow logs. The
// factory is found by full name, but the window is listed under className alone.
std::shared_ptr<BaseUI> UIModule::Open(const std::string& namespaceName,
                                       const std::string& className, Args args) {
    std::string full = QualifiedName(namespaceName, className);
    auto it = Factories().find(full);
    if (it == Factories().end()) throw GameFrameException("Can not find UI type '" + full + "'.");
    return ShowWindow(className, it->second, std::move(args));
}

// The match is by object, not by name: when a window was reopened while its predecessor still
// closes, forgetting the old one leaves the new entry in place.
void UIModule::Forget(const BaseUI& window) {
    std::erase_if(uiList_, [&](auto& entry) { return entry.second.get() == &window; });
}

void UIModule::CloseForName(const std::string& name) {
    auto it =
        std::find_if(uiList_.begin(), uiList_.end(), [&](auto& e) { return e.first == name; });
    if (it == uiList_.end()) return;
    auto window = it->second;
    // Removed before the close begins, so the name is free at once and a Show during the close
    // animation creates a new window. The local pointer keeps the old one alive for the CloseAsync
    // call.
    uiList_.erase(it);
    if (window) window->CloseAsync();
}

// Names are gathered first because CloseForName erases from uiList_, which would invalidate the
// iterators. The reverse walk closes the newest window first.
void UIModule::CloseAllExclude(const std::string& keep) {
    std::vector<std::string> names;
    for (auto it = uiList_.rbegin(); it != uiList_.rend(); ++it)
        if (it->first != keep) names.push_back(it->first);
    for (auto& n : names) CloseForName(n);
}

void UIModule::CloseAll() {
    auto windows = uiList_;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (it->second) it->second->CloseAsync();
    uiList_.clear();
    OpenUIStack().clear();
}

void UIModule::CloseAllNow() {
    auto windows = uiList_;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (it->second) it->second->CloseImmediately();
    uiList_.clear();
    OpenUIStack().clear();
}

// This is the highest index, not a count: with windows 1, 2 and 3 open, closing 2 still gives 3.
int UIModule::GetWindowNum() const {
    int most = 0;
    for (auto& [name, w] : uiList_)
        if (w && w->UINode == EUINode::UIWindow && w->gameObject)
            most = std::max(most, w->windowIndex);
    return most;
}

void UIModule::RefreshLang() {
    if (!canvas_) return;
    auto langs = canvas_->getAllInChildren<IUILang>(true);
    for (auto it = langs.rbegin(); it != langs.rend(); ++it) (*it)->Refresh();
}

// A cached node is reused while its reference holds. On a miss the canvas is cached under the
// name, so later calls return it without searching or logging again.
eng::Object* UIModule::_GetUINode(const std::string& name) {
    if (auto it = nodeCache_.find(name); it != nodeCache_.end() && it->second)
        return it->second.get();
    eng::Object* node = rootObject_ ? rootObject_->findChild(name) : nullptr;
    if (!node) {
        CLog::Error("未找到UI节点:" + name);
        node = canvas_.get();
    }
    nodeCache_[name] = eng::Ref<eng::Object>(node);
    return node;
}

// The callback also runs on failure, so a waiting caller is not left hanging. When the template
// loads but cannot be copied, it gets an empty copy together with a valid record.
void UIModule::LoadUI(const std::string& uiPath, const std::string& uiNode, UILoaded callback) {
    Loader().LoadPrefab("UI/" + uiPath, [this, uiPath, uiNode, callback = std::move(callback)](
                                            std::shared_ptr<UITemplate> record) {
        CLog::AssetBundleLog(
            fmt::format("LoadPrefab{0}完成[{1}]", uiPath, record ? record->Name() : "null"));
        eng::Ref<eng::Object> copy = record ? record->Instantiate(false) : eng::Ref<eng::Object>();
        if (copy) {
            copy->setParent(_GetUINode(uiNode), false);
            Stretch(*copy);
        }
        UpdateManager::StartRoutine(
            AfterTwoFrames([callback, copy, record] { callback(copy, record); }));
    });
}

eng::Routine UIModule::UIAnim(eng::Ref<eng::Object> target, EUIAnim anim) {
    return UIUtils::ObjectAnim(std::move(target), anim, UIAnimTime(anim));
}

eng::Canvas* UIModule::Canvas() {
    if (!canvasComponent_ && canvas_)
        canvasComponent_ = eng::Ref<eng::Canvas>(canvas_->get<eng::Canvas>());
    return canvasComponent_.get();
}

eng::Object* UIModule::Loading() {
    if (!loading_ && rootObject_)
        loading_ = eng::Ref<eng::Object>(rootObject_->findChild("Loading"));
    return loading_.get();
}

void UIModule::SetupWindowCanvas(BaseUI& window) {
    if (window.UINode != EUINode::UIWindow || !window.gameObject) return;
    eng::Object& o = *window.gameObject;
    auto& canvas = o.getOrAdd<eng::Canvas>();
    canvas.overrideSorting = true;
    // The new window already has its gameObject, but its index is still 0 and does not raise the
    // maximum. With two others numbered 1 and 2 it becomes 3, giving order 10 + 3 * 2 = 16 or 100
    // + 200 * 2 = 500.
    window.windowIndex = GetWindowNum() + 1;
    canvas.sortingOrder = UIWindowCanvasSortingOrderBy300 ? 100 + 200 * (window.windowIndex - 1)
                                                          : 10 + 3 * (window.windowIndex - 1);
    canvas.sortingLayerName = "UIWindow";
    o.getOrAdd<eng::GraphicRaycaster>();
}

}  // namespace gf
