// UIModule: the window canvas and every open window. One window per class, keyed by the class's
// simple name; windows of the UIWindow layer get a canvas of their own with rising sorting
// orders (10, 13, 16 ... or 100, 300, 500 ... with UIWindowCanvasSortingOrderBy300).
//
//   auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
//   gf::GameFrameEntry::Initialize(ui, [] { ... "UI/UIRoot" is up ... });
//   auto win = ui.Show<game::MainMenu::settingUI>();       // the open one when already open
//   ui.RegisterWindow<game::MainMenu::settingUI>();        // makes Open(ns, name) find it
//   ui.Open("game.MainMenu", "settingUI", gf::Args());
//   ui.Close<game::MainMenu::settingUI>();
//
// Events on the bus: "OpenUI" after a window's open animation, "CloseUI" after its close
// sequence, each with the window (std::shared_ptr<gf::BaseUI>) as the one argument.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/kernel/core/type_name.h"
#include "framework/ui/window/base_ui.h"
#include "framework/ui/window/ui_loader.h"

namespace gf {

class UIModule : public GameFrameModule {
public:
    using WindowFactory = std::function<std::shared_ptr<BaseUI>()>;
    using WindowList = std::vector<std::pair<std::string, std::shared_ptr<BaseUI>>>;
    using UILoaded = std::function<void(eng::Ref<eng::Object>, std::shared_ptr<UITemplate>)>;

    int Priority() const override { return ModulePriority::UIModule; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    void Shutdown() override;

    // Where templates come from; the engine's assets unless set.
    static void SetLoader(std::shared_ptr<IUILoader> loader);
    static IUILoader& Loader();

    // Windows by class name for Open: full name "ns::Class" -> factory.
    template <class T>
    static void RegisterWindow() {
        static_assert(std::is_base_of_v<BaseUI, T>, "a window derives from BaseUI");
        Factories()[TypeName<T>()] = [] { return std::make_shared<T>(); };
    }

    // The full names of every registered window class, in name order.
    static std::vector<std::string> RegisteredWindows();

    template <class T>
    std::shared_ptr<T> Show(Args args = Args()) {
        RegisterWindow<T>();
        return std::dynamic_pointer_cast<T>(ShowWindow(std::string(ShortTypeName(TypeName<T>())),
                                                       Factories()[TypeName<T>()],
                                                       std::move(args)));
    }
    // The window class namespaceName.className ("." or "::" between parts); a class that was
    // never registered raises GameFrameException.
    std::shared_ptr<BaseUI> Open(const std::string& namespaceName, const std::string& className,
                                 Args args);

    template <class T>
    std::shared_ptr<T> GetUI() const {
        return std::dynamic_pointer_cast<T>(GetUI(std::string(ShortTypeName(TypeName<T>()))));
    }
    std::shared_ptr<BaseUI> GetUI(const std::string& name) const;

    template <class T>
    void Close() {
        CloseForName(std::string(ShortTypeName(TypeName<T>())));
    }
    void CloseForName(const std::string& name);
    template <class T>
    void CloseAllExclude() {
        CloseAllExclude(std::string(ShortTypeName(TypeName<T>())));
    }
    void CloseAllExclude(const std::string& keep);
    // Every window starts its animated close; the list is empty at once.
    void CloseAll();
    // Every window closes in this call, without animation or "CloseUI".
    void CloseAllNow();

    template <class T>
    void Refresh() {
        if (auto w = GetUI<T>()) w->Refresh();
    }
    template <class T>
    void SetActive(bool visible) {
        if (auto w = GetUI<T>()) w->SetVisible(visible);
    }

    // The highest window number among open UIWindow-layer windows; 0 when none.
    int GetWindowNum() const;
    // Refresh of every IUILang component under the canvas, inactive ones included.
    void RefreshLang();
    // The layer node of that name under the UI root; the canvas when the root lacks it.
    eng::Object* _GetUINode(const std::string& name);
    // Loads "UI/" + uiPath, places an inactive copy on the layer, and two frames later calls
    // back (copy, template); (nothing, nothing) when the load failed.
    void LoadUI(const std::string& uiPath, const std::string& uiNode, UILoaded callback);
    // The stock animation with the module's fixed durations.
    eng::Routine UIAnim(eng::Ref<eng::Object> target, EUIAnim anim);

    eng::Canvas* Canvas();
    eng::Object* Loading();
    eng::Object* CanvasObject() const { return canvas_.get(); }
    eng::RectTransform* UIRoot() const { return uiRoot_.get(); }
    eng::Camera* UICamera() const { return uiCamera_.get(); }
    const WindowList& UIList() const { return uiList_; }
    static std::vector<std::shared_ptr<BaseUI>>& OpenUIStack();

    bool UIWindowCanvasSortingOrderBy300 = false;

    // Called by windows.
    void SetupWindowCanvas(BaseUI& window);
    // Takes a window out of the list when it is still the one under its name.
    void Forget(const BaseUI& window);

private:
    static std::map<std::string, WindowFactory>& Factories();
    std::shared_ptr<BaseUI> ShowWindow(const std::string& key, const WindowFactory& factory,
                                       Args args);
    void OnUIRootLoaded(std::shared_ptr<UITemplate> record);
    std::shared_ptr<BaseUI> Find(const std::string& name) const;

    eng::Ref<eng::Object> canvas_;
    eng::Ref<eng::RectTransform> uiRoot_;
    eng::Ref<eng::Camera> uiCamera_;
    eng::Ref<eng::Canvas> canvasComponent_;
    eng::Ref<eng::Object> loading_;
    eng::Ref<eng::Object> rootObject_;
    WindowList uiList_;
    std::map<std::string, eng::Ref<eng::Object>> nodeCache_;
};

}  // namespace gf
