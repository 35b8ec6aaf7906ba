// ForceGuideCtrl: the bridge to the forced-guide window: it cuts the hole round a target,
// hands the step's data to the window (opening it on the first step) and moves the hands and
// the text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/datamgr/control_base.h"
#include "game/play/guide/hole_shapes.h"

namespace game {

struct ForceGuideData {
    eng::Ref<eng::RectTransform> targetRect;
    std::shared_ptr<IHoleShape> holeShape;
    float maskAphaValue = 0.5f;
    std::function<void()> ClickGuideTar;
    std::function<void(eng::RectTransform*)> SetClickCallBackArea;
    int animIndex = 0;
};

// What the controller asks of the forced-guide window (game/windows builds it).
class IForceGuideWindow {
public:
    virtual ~IForceGuideWindow() = default;
    virtual void UpdateForceGuideData(const ForceGuideData& data) = 0;
    virtual void RefreshHandPos(float x, float y, eng::Vec3 rotation) = 0;
    virtual void RefreshHandPos(const std::vector<eng::Vec2>& positions,
                                const std::vector<eng::Vec3>& rotations) = 0;
    virtual void RefreshTexGuideContent(const std::string& text, float x, float y) = 0;
};

class ForceGuideCtrl : public gf::ControlBase<ForceGuideCtrl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override;

    void ShowGuiRectView(eng::RectTransform* target, std::function<void()> clickAction, float width,
                         float height, float cornerRadius, float maskAlpha, float yOffset,
                         int animIndex);
    void ShowGuiCircleView(eng::RectTransform* target, std::function<void()> clickAction,
                           float radius, float maskAlpha, int animIndex);
    // Closes the forced-guide window when it is open.
    void CloseForceGuideUI();
    void SetHandRectPos(eng::Vec2 position, eng::Vec3 rotation);
    void SetHandRectPos(const std::vector<eng::Vec2>& positions,
                        const std::vector<eng::Vec3>& rotations);
    void SetGuideTexShow(const std::string& text, eng::Vec2 position);
    void SetClickAreaRect(std::function<void(eng::RectTransform*)> callback);

    // The window module's UI camera and canvas rectangle, looked up once.
    eng::Camera* UICamera();
    eng::RectTransform* UICanvasRect();
    // The screen point of a rectangle's centre, through the UI camera.
    eng::Vec2 ScreenCenter(eng::RectTransform& rect);

    ForceGuideData guideData;

private:
    void Show();
    eng::Ref<eng::Camera> uiCamera_;
    eng::Ref<eng::RectTransform> uiCanvasRect_;
};

}  // namespace game
