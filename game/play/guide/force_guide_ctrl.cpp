/*
 * Keeps the current guide step in guideData and passes it to the forced-guide window by name. The
 * two ShowGui methods compute the hole, fill guideData and call Show, which updates an open window
 * or opens a new one. The hand and text setters talk to the open window directly and store
 * nothing, so they have to follow a Show that has put the window up.
 */
#include "game/play/guide/force_guide_ctrl.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/args.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"

namespace game {

namespace {
gf::UIModule* Windows() {
    return gf::GameFrameEntry::HaveModule<gf::UIModule>();
}
constexpr const char* kWindow = "ForceGuideUI";
// A window that is already closing counts as not open, so Show opens a fresh one instead of
// updating one on its way out.
std::shared_ptr<gf::BaseUI> OpenBase() {
    gf::UIModule* ui = Windows();
    auto w = ui ? ui->GetUI(kWindow) : nullptr;
    return w && !w->IsClosing() ? w : nullptr;
}
// Gives null when no window is open or when it does not implement the interface. The pointer owns
// nothing, so callers use it at once and do not keep it.
IForceGuideWindow* OpenWindow() {
    return dynamic_cast<IForceGuideWindow*>(OpenBase().get());
}
}  // namespace

// Drops the callbacks, the hole shape and the cached references; it does not close the window.
void ForceGuideCtrl::OnDispose() {
    guideData = {};
    uiCamera_ = nullptr;
    uiCanvasRect_ = nullptr;
}

// An empty reference is looked up again on the next call, so asking before the UI module exists
// does no lasting harm.
eng::Camera* ForceGuideCtrl::UICamera() {
    if (!uiCamera_.get())
        if (gf::UIModule* ui = Windows()) uiCamera_ = eng::Ref<eng::Camera>(ui->UICamera());
    return uiCamera_.get();
}

eng::RectTransform* ForceGuideCtrl::UICanvasRect() {
    if (!uiCanvasRect_.get())
        if (gf::UIModule* ui = Windows(); ui && ui->CanvasObject())
            uiCanvasRect_ =
                eng::Ref<eng::RectTransform>(ui->CanvasObject()->get<eng::RectTransform>());
    return uiCanvasRect_.get();
}

eng::Vec2 ForceGuideCtrl::ScreenCenter(eng::RectTransform& rect) {
    // The centre whatever the pivot: the rectangle's middle in its own space, to the world.
    eng::Vec3 world = rect.transform().localToWorld().point(eng::Vec3(rect.rect().center()));
    // Through the camera the rectangle's canvas draws with (the UI camera, or none for an
    // overlay canvas).
    return eng::worldToScreen(rect.canvas(), world);
}

// The hole's centre is computed once, here, so it does not follow a target that moves later.
// yOffset is added in screen units: a centre at y 800 with an offset of 14 cuts the hole round
// 814. SetClickCallBackArea is left as it was, so a callback from SetClickAreaRect stays for later
// steps.
void ForceGuideCtrl::ShowGuiRectView(eng::RectTransform* target, std::function<void()> clickAction,
                                     float width, float height, float cornerRadius, float maskAlpha,
                                     float yOffset, int animIndex) {
    if (!target) {
        gf::CLog::Error("强制引导：目标不存在");
        return;
    }
    guideData.targetRect = eng::Ref<eng::RectTransform>(target);
    guideData.animIndex = animIndex;
    eng::Vec2 center = ScreenCenter(*target);
    center.y += yOffset;
    guideData.holeShape = std::make_shared<RectHoleShape>(width, height, center, cornerRadius);
    guideData.maskAphaValue = maskAlpha;
    guideData.ClickGuideTar = std::move(clickAction);
    Show();
}

// Like the rectangle version, but the hole sits exactly on the target's centre, with no vertical
// offset.
void ForceGuideCtrl::ShowGuiCircleView(eng::RectTransform* target,
                                       std::function<void()> clickAction, float radius,
                                       float maskAlpha, int animIndex) {
    if (!target) {
        gf::CLog::Error("强制引导：目标不存在");
        return;
    }
    guideData.targetRect = eng::Ref<eng::RectTransform>(target);
    guideData.animIndex = animIndex;
    guideData.holeShape = std::make_shared<CircleHoleShape>(radius, ScreenCenter(*target));
    guideData.maskAphaValue = maskAlpha;
    guideData.ClickGuideTar = std::move(clickAction);
    Show();
}

void ForceGuideCtrl::Show() {
    if (auto* w = OpenWindow()) {
        w->UpdateForceGuideData(guideData);
        return;
    }
    if (gf::UIModule* ui = Windows()) ui->Open("game.MainMenu", kWindow, gf::Args::Of(guideData));
}

// Does nothing when the window is absent or already closing, so repeated calls are harmless.
void ForceGuideCtrl::CloseForceGuideUI() {
    if (gf::UIModule* ui = Windows(); ui && OpenBase()) ui->CloseForName(kWindow);
}

// With no open window the position is dropped, not remembered for the next one.
void ForceGuideCtrl::SetHandRectPos(eng::Vec2 position, eng::Vec3 rotation) {
    if (auto* w = OpenWindow()) w->RefreshHandPos(position.x, position.y, rotation);
}

void ForceGuideCtrl::SetHandRectPos(const std::vector<eng::Vec2>& positions,
                                    const std::vector<eng::Vec3>& rotations) {
    if (auto* w = OpenWindow()) w->RefreshHandPos(positions, rotations);
}

void ForceGuideCtrl::SetGuideTexShow(const std::string& text, eng::Vec2 position) {
    if (auto* w = OpenWindow()) w->RefreshTexGuideContent(text, position.x, position.y);
}

// Only stores the callback; it goes out with the data that the next Show passes on.
void ForceGuideCtrl::SetClickAreaRect(std::function<void(eng::RectTransform*)> callback) {
    guideData.SetClickCallBackArea = std::move(callback);
}

}  // namespace game
