// ForceGuideUI: the first-time guide's window: a dark mask with a hole round the step's
// target, one or two pulsing hands, the step's text (on a panel for some steps) and a guide
// animation taken from the level's pool.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_ui.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_view.h"

namespace game::MainMenu {

class ForceGuideUI : public gf::BaseUI, public IForceGuideWindow {
public:
    ForceGuideUI() {
        UINode = gf::EUINode::UITip;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void OpenLater() override;
    void CloseBefore() override;
    void Dispose() override;

    void UpdateForceGuideData(const ForceGuideData& data) override;
    void RefreshHandPos(float x, float y, eng::Vec3 rotation) override;
    void RefreshHandPos(const std::vector<eng::Vec2>& positions,
                        const std::vector<eng::Vec3>& rotations) override;
    void RefreshTexGuideContent(const std::string& text, float x, float y) override;
    void PlayHandScaleAnim();
    void KillTween(eng::TweenHandle& tween, bool complete);
    void OnAnimLoaded(eng::Object* object);
    void OnFingerClick();
    void OnMaskClick();
    // The template path of a guide animation index; empty for none.
    static std::string AnimPath(int index);

    // Outlets.
    GuideView* guide_mask = nullptr;
    eng::Button* Finger = nullptr;
    eng::Text *texContent = nullptr, *texBg = nullptr, *texContentShow = nullptr;
    eng::RectTransform* objAnim = nullptr;

    ForceGuideData guideData;
    eng::Image *handImage = nullptr, *secondHandImage = nullptr, *maskImage = nullptr;
    std::shared_ptr<eng::Material> maskMaterial;
    eng::TweenHandle handTween;
    int curAnimIndex = -1;
    std::string animPath;
    eng::Ref<eng::Object> animObject;

    struct PendingText {
        std::string text;
        eng::Vec2 position;
        bool set = false;
    } pendingText;
    struct PendingHand {
        eng::Vec2 position;
        eng::Vec3 rotation;
        std::vector<eng::Vec2> positions;
        std::vector<eng::Vec3> rotations;
        bool set = false;
    } pendingHand;

private:
    // Where the step's caption goes: beside the hole and clear of the hand under it, wholly on
    // screen (asked: without a hole).
    eng::Vec2 CaptionPlace(eng::Vec2 asked) const;
    // The lowest point of the pointing hand, in the window's frame; none when it is hidden.
    bool HandBottom(float& bottom) const;
    // Places the caption again once the hand has moved.
    void PlaceCaption();
    eng::Vec2 captionAsked_;
    void ReturnAnim();
    void BindMaskTap();
    void SetHandScale(float s);
    bool fingerBound_ = false;
    bool updatedWhileLoading_ = false;
};

}  // namespace game::MainMenu
