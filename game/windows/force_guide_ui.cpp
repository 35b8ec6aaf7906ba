/*
 * Shows one guide step at a time: a mask with a hole at the target, pulsing hands, a caption and a
 * pooled animation. UpdateForceGuideData sets the step up, and the hand and text calls add to it.
 * Each of them may come before the window is instantiated; the input is then stored, and
 * Initialize replays it as data, text, hand. Finger is laid over the hole with the target's pivot
 * and size, and the hands and caption are placed from it. Clicks reach the step through Finger, or
 * through the mask when the text panel is up.
 */
#include "game/windows/force_guide_ui.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/motion/motion.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/guide_targets.h"
#include "game/play/level/level_control.h"

namespace game::MainMenu {

namespace {
// AnimPath counts these from 1, so a step's animIndex depends on the order here: append new paths,
// don't reorder.
constexpr const char* kAnimPaths[] = {
    "effect/ui/tesk_effect_PZcshb", "effect/ui/tesk_effect_PZcsps", "effect/ui/tesk_effect_PZcsz",
    "effect/ui/tesk_effect_PZhb",   "effect/ui/tesk_effect_PZps",
};
// The item button's step puts the text panel 945 units higher than the other steps do.
constexpr eng::Vec2 kPanelAtItem{0, 1200};
constexpr eng::Vec2 kPanelAtOther{0, 255};

eng::Image* ChildImage(eng::Object* parent, std::size_t i) {
    return parent && i < parent->childCount() ? parent->child(i)->get<eng::Image>() : nullptr;
}
void SetAlpha(eng::Image* img, float a) {
    if (!img) return;
    eng::Color c = img->color();
    c.a = a;
    img->setColor(c);
}
void Place(eng::Image* img, eng::Vec2 position, eng::Vec3 rotation) {
    if (!img) return;
    if (auto* rt = img->object().get<eng::RectTransform>()) rt->setAnchoredPosition(position);
    img->object().transform().setLocalAngles(rotation);
}
// Where a hand's fingertip goes from the centre of the hole it points at.
constexpr eng::Vec2 kTipFromCentre{0, 20};
// Room between a hole and its caption.
constexpr float kCaptionGap = 30;
}  // namespace

// Index 1 gives the first path and 5 the last; 0, a negative index or 6 gives an empty string,
// which callers take as no animation.
std::string ForceGuideUI::AnimPath(int index) {
    if (index < 1 || index > int(std::size(kAnimPaths))) return {};
    return kAnimPaths[index - 1];
}

void ForceGuideUI::InitializeComponent() {
    guide_mask = Get<GuideView>("guide_mask");
    Finger = Get<eng::Button>("Finger");
    texContent = Get<eng::Text>("texContent");
    texBg = Get<eng::Text>("texBg");
    texContentShow = Get<eng::Text>("texContentShow");
    objAnim = Get<eng::RectTransform>("objAnim");
}

void ForceGuideUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    eng::Object* finger = Finger ? &Finger->object() : nullptr;
    // The hands are children of Finger: they move along with it, and their positions are in its
    // frame.
    handImage = ChildImage(finger, 0);
    secondHandImage = ChildImage(finger, 1);
    maskImage = guide_mask ? guide_mask->object().get<eng::Image>() : nullptr;
    if (maskImage && maskImage->material()) {
        // An own copy: the template's material is shared with every later opening.
        maskMaterial = maskImage->material()->clone();
        maskImage->setMaterial(maskMaterial);
        guide_mask->SetMaskMaterial(maskMaterial);
    }
    // A step that came in while the window was loading is newer than the one it was opened with,
    // so it wins.
    UpdateForceGuideData(updatedWhileLoading_ ? guideData : GetArg<ForceGuideData>(0));
    // Text goes before the hand: placing the hand ends in PlaceCaption, which moves the caption
    // clear of the hand only if the caption is already active.
    if (pendingText.set) {
        pendingText.set = false;
        RefreshTexGuideContent(pendingText.text, pendingText.position.x, pendingText.position.y);
    }
    if (pendingHand.set) {
        pendingHand.set = false;
        // Filled lists mean that the two-hand call came last, because the one-hand call empties
        // them.
        if (!pendingHand.positions.empty() && !pendingHand.rotations.empty())
            RefreshHandPos(pendingHand.positions, pendingHand.rotations);
        else
            RefreshHandPos(pendingHand.position.x, pendingHand.position.y, pendingHand.rotation);
    }
}

// Switches the window to a step. When Initialize replays a stored step, data is guideData itself,
// so nothing may be cleared in guideData before data has been read for the last time.
void ForceGuideUI::UpdateForceGuideData(const ForceGuideData& data) {
    if (!isInstance) {
        guideData = data;
        updatedWhileLoading_ = true;
        return;
    }
    // Must come before the new index is set, as it resets curAnimIndex to -1. It also frees the
    // slot: OnAnimLoaded turns a new animation away while one is attached.
    ReturnAnim();
    curAnimIndex = data.animIndex;
    animPath = AnimPath(curAnimIndex);
    if (!animPath.empty())
        if (auto& pool = LevelControl::I().normalPool) {
            std::weak_ptr<ForceGuideUI> weak =
                std::static_pointer_cast<ForceGuideUI>(shared_from_this());
            // The index and path are already set here, since OnAnimLoaded checks the object
            // against them. If the window has gone by the time the object arrives, the object goes
            // back to the pool.
            pool->Spawn(animPath, [weak](eng::Object* o) {
                if (auto w = weak.lock(); w && !w->m_isDispose)
                    w->OnAnimLoaded(o);
                else if (auto& p = LevelControl::I().normalPool; p && o)
                    p->UnSpawn(o);
            });
        }
    GuideControl& guide = GuideControl::I();
    bool panel = guide.showBgTex();
    if (texBg) {
        texBg->object().setActive(panel);
        if (panel)
            if (auto* rt = texBg->object().get<eng::RectTransform>())
                rt->setAnchoredPosition(guide.curGuideTargetT == GuideTargetType::ItemBtn
                                            ? kPanelAtItem
                                            : kPanelAtOther);
    }
    // With the panel up, a tap must pass through the finger to reach the mask, which then carries
    // the click.
    if (eng::Image* fingerImage = Finger ? Finger->object().get<eng::Image>() : nullptr)
        fingerImage->raycastTarget = !panel;
    if (panel) BindMaskTap();
    // The caption stays hidden until RefreshTexGuideContent brings this step's text, so the last
    // step's words don't show at the new target.
    if (texContent) texContent->object().setActive(false);
    guideData = data;
    SetAlpha(maskImage, data.maskAphaValue);
    eng::RectTransform* target = data.targetRect.get();
    if (Finger && target)
        if (auto* rt = Finger->object().get<eng::RectTransform>()) {
            // The same pivot and size as the target let Finger cover it once it is moved there,
            // and CaptionPlace reads the hole's size from Finger.
            rt->setPivot(target->pivot());
            rt->setSizeDelta(target->rect().size());
        }
    // The shape gets this window's own material before it digs, so the hole is not cut into the
    // shared template.
    if (data.holeShape) data.holeShape->SetMaterial(maskMaterial);
    if (guide_mask && target) guide_mask->SetTarget(target);
    if (data.holeShape) data.holeShape->DigHole();
    // The hands sit round the hole's catcher.
    if (Finger && guide_mask)
        if (EventPermeate* ep = guide_mask->guideEventPermeate.get(); ep && ep->rect())
            if (auto* rt = Finger->object().get<eng::RectTransform>())
                rt->setAnchoredPosition(ep->rect()->anchoredPosition());
    // This step has a second hole, over the magnet. It is added after the first one is dug, and
    // only a rectangular shape offers it.
    if (guide.curGuideTargetT == GuideTargetType::ItemBtn)
        if (auto* rect = dynamic_cast<RectHoleShape*>(data.holeShape.get()))
            if (eng::RectTransform* magnet = GuideMagnetRect())
                rect->DigHole_Add(ForceGuideCtrl::I().ScreenCenter(*magnet));
    // The area is handed out once per step; clearing the callback keeps it from being called again
    // from the stored data.
    if (guideData.SetClickCallBackArea) {
        if (Finger) guideData.SetClickCallBackArea(Finger->object().get<eng::RectTransform>());
        guideData.SetClickCallBackArea = nullptr;
    }
    PlayHandScaleAnim();
}

// Gives the mask a click of its own for the panel steps. The weak pointer makes a tap after the
// window is gone do nothing.
void ForceGuideUI::BindMaskTap() {
    if (!maskImage) return;
    std::weak_ptr<ForceGuideUI> weak = std::static_pointer_cast<ForceGuideUI>(shared_from_this());
    gf::UIExtension::AddClick(&maskImage->object(), [weak] {
        if (auto w = weak.lock()) w->OnMaskClick();
    });
}

void ForceGuideUI::OnAnimLoaded(eng::Object* object) {
    if (!object) return;
    std::string name = object->name();
    // A pooled copy's name may end in "(Clone)", 7 characters: "tesk_effect_PZhb(Clone)" becomes
    // "tesk_effect_PZhb", which is found in "effect/ui/tesk_effect_PZhb".
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    // Accepts the object only if it belongs to the current step and the slot is free. No name in
    // the table is part of another path there, so the substring search can't mix two of them up;
    // new names should keep to that.
    if (curAnimIndex > 0 && !name.empty() && animPath.find(name) != std::string::npos && objAnim &&
        !animObject.get()) {
        animObject = eng::Ref<eng::Object>(object);
        object->setParent(&objAnim->object(), false);
        // A pooled object may still carry the transform of its last use, so it is reset under the
        // new parent.
        object->transform().setLocalPosition({0, 0, 0});
        object->transform().setLocalAngles({0, 0, 0});
        object->transform().setLocalScale({1, 1, 1});
        return;
    }
    // Late (the step changed meanwhile) or a second one while one is attached.
    if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(object);
}

// Gives the animation back and sets the index to -1, which also makes OnAnimLoaded refuse a spawn
// still on its way, since it asks for an index above 0.
void ForceGuideUI::ReturnAnim() {
    if (eng::Object* o = animObject.get())
        if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(o);
    animObject = nullptr;
    curAnimIndex = -1;
}

void ForceGuideUI::RefreshHandPos(float x, float y, eng::Vec3 rotation) {
    // Emptied even before loading is checked, so that a replay takes this one-hand request and not
    // an older two-hand one.
    pendingHand.positions.clear();
    pendingHand.rotations.clear();
    if (!isInstance) {
        pendingHand.position = {x, y};
        pendingHand.rotation = rotation;
        pendingHand.set = true;
        return;
    }
    // The fingertip stays on the target, however small the target is on this screen.
    if (auto* finger = Finger ? Finger->object().get<eng::RectTransform>() : nullptr) {
        // For a finger of 100 by 60, x stays within -50 to 50 and y within -30 to 30.
        eng::Vec2 half = finger->rect().size() * 0.5f;
        x = std::clamp(x, -half.x, half.x);
        y = std::clamp(y, -half.y, half.y);
    }
    Place(handImage, {x, y}, rotation);
    // The unused hand is hidden by alpha and not deactivated; SetHandScale reads that alpha to
    // skip it.
    SetAlpha(secondHandImage, 0);
    SetAlpha(handImage, 1);
    PlaceCaption();
}

void ForceGuideUI::RefreshHandPos(const std::vector<eng::Vec2>& positions,
                                  const std::vector<eng::Vec3>& rotations) {
    if (!isInstance) {
        pendingHand.positions = positions;
        pendingHand.rotations = rotations;
        pendingHand.set = true;
        return;
    }
    // With fewer than two entries in either list the hands stay as they were.
    if (positions.size() < 2 || rotations.size() < 2) return;
    eng::Vec2 first = positions[0], second = positions[1];
    // The two hands point at the two holes (the magnet's and the target's), wherever the level
    // window has put those buttons on this screen.
    if (eng::RectTransform* magnet = GuideMagnetRect(); magnet && Finger)
        if (auto* finger = Finger->object().get<eng::RectTransform>()) {
            eng::Vec2 local;
            // The local point counts from Finger's pivot, so the rect's centre is subtracted. With
            // a centre of (50, 0) and the magnet at (-200, 0), the first hand goes to (-250, 20).
            // If the conversion fails, the positions passed in are used.
            if (finger->screenPointToLocal(ForceGuideCtrl::I().ScreenCenter(*magnet), local)) {
                eng::Rect r = finger->rect();
                eng::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
                first = local - centre + kTipFromCentre;
                second = kTipFromCentre;
            }
        }
    Place(handImage, first, rotations[0]);
    Place(secondHandImage, second, rotations[1]);
    SetAlpha(handImage, 1);
    SetAlpha(secondHandImage, 1);
    PlaceCaption();
}

// Puts the caption below the hole or above it. Example: a centred 100 by 100 hole at y 300 and a
// caption 100 high give a halfHole of 80, so under is 220, below 170 and above 430. A hand
// reaching down to 210 lowers under to 180 and below to 130.
eng::Vec2 ForceGuideUI::CaptionPlace(eng::Vec2 asked) const {
    auto* caption = texContent ? texContent->object().get<eng::RectTransform>() : nullptr;
    auto* finger = Finger ? Finger->object().get<eng::RectTransform>() : nullptr;
    auto* window = gameObject ? gameObject->get<eng::RectTransform>() : nullptr;
    if (!caption || !finger || !window) return asked;
    eng::Vec2 size = caption->rect().size();
    eng::Rect screen = window->rect();
    // The hole: the finger lies over the target with the target's pivot and size.
    eng::Vec2 pivot = finger->pivot(), holeSize = finger->rect().size();
    // The anchored position is that of the pivot. With a pivot of (0, 0) and a size of 100 by 60
    // the centre lies 50 to the right and 30 up.
    eng::Vec2 hole = finger->anchoredPosition() +
                     eng::Vec2{(0.5f - pivot.x) * holeSize.x, (0.5f - pivot.y) * holeSize.y};
    float halfHole = finger->rect().height * 0.5f + kCaptionGap;
    // Right under the hole, or above it when the hole is low on the screen. The hand points into
    // the hole from below: under a small hole it reaches further down than the hole.
    float under = hole.y - halfHole;
    if (float hand = 0; HandBottom(hand)) under = std::min(under, hand - kCaptionGap);
    float below = under - size.y * 0.5f;
    float above = hole.y + halfHole + size.y * 0.5f;
    // Above is chosen for a hole with negative y, or when the caption's lower edge would drop
    // under the window's.
    bool low = hole.y < 0 || below - size.y * 0.5f < screen.y;
    float y = low ? above : below;
    // A window 1080 wide and a caption 600 wide leave 240 to each side, so a hole at x 400 gets
    // its caption at 240. A caption wider than the window leaves 0 and sits at x 0.
    float room = std::max(0.0f, screen.width * 0.5f - size.x * 0.5f);
    float x = std::clamp(hole.x, -room, room);
    return {x, y};
}

// Takes the lowest of the first hand's four corners, because a rotated hand may have any of them
// at the bottom. An alpha under 0.5 counts as hidden. bottom is written only if a corner converts,
// so use it only when this returns true.
bool ForceGuideUI::HandBottom(float& bottom) const {
    auto* window = gameObject ? gameObject->get<eng::RectTransform>() : nullptr;
    if (!window || !handImage || handImage->color().a < 0.5f ||
        !handImage->object().activeInHierarchy())
        return false;
    eng::Vec2 corners[4];
    handImage->rectTransform().screenCorners(corners);
    bool any = false;
    for (const eng::Vec2& c : corners) {
        eng::Vec2 local;
        if (!window->screenPointToLocal(c, local)) continue;
        bottom = any ? std::min(bottom, local.y) : local.y;
        any = true;
    }
    return any;
}

void ForceGuideUI::PlaceCaption() {
    // A hidden caption needs no move: RefreshTexGuideContent works out its place before showing
    // it.
    if (!texContent || !texContent->object().activeSelf()) return;
    if (auto* rt = texContent->object().get<eng::RectTransform>())
        rt->setAnchoredPosition(CaptionPlace(captionAsked_));
}

void ForceGuideUI::RefreshTexGuideContent(const std::string& text, float x, float y) {
    if (!isInstance) {
        pendingText = {text, {x, y}, true};
        return;
    }
    if (texContentShow) texContentShow->setText(text);
    if (texContent) {
        texContent->setText(text);
        captionAsked_ = {x, y};
        if (auto* rt = texContent->object().get<eng::RectTransform>())
            rt->setAnchoredPosition(CaptionPlace(captionAsked_));
        // A step with the text panel says it there once; the caption stays away.
        bool panel = texBg && texBg->object().activeSelf();
        // This relies on UpdateForceGuideData having set the panel for the step already.
        texContent->object().setActive(!panel);
    }
}

void ForceGuideUI::SetHandScale(float s) {
    if (handImage) handImage->object().transform().setLocalScale({s, s, s});
    // The second hand joins the pulse only while fully visible, that is, in a two-hand step.
    if (secondHandImage && secondHandImage->color().a >= 1)
        secondHandImage->object().transform().setLocalScale({s, s, s});
}

void ForceGuideUI::PlayHandScaleAnim() {
    // Killing without completing leaves the hands at some scale between 0.8 and 1, so both are set
    // back to 1 before the new pulse reads its starting value.
    KillTween(handTween, false);
    if (handImage) handImage->object().transform().setLocalScale({1, 1, 1});
    if (secondHandImage) secondHandImage->object().transform().setLocalScale({1, 1, 1});
    if (!handImage) return;
    eng::Object& hand = handImage->object();
    std::weak_ptr<ForceGuideUI> weak = std::static_pointer_cast<ForceGuideUI>(shared_from_this());
    // Runs from 1 to 0.8 in 0.4 seconds and back again without end. The getter holds a reference
    // to the hand, so the tween is linked to that object; the setter goes through the window to
    // drive both hands.
    auto t = eng::tween([&hand] { return hand.transform().localScale().x; },
                        [weak](const float& s) {
                            if (auto w = weak.lock()) w->SetHandScale(s);
                        },
                        0.8f, 0.4f);
    t->linkTo(hand).setEase(eng::Ease::Linear).setLoops(-1, eng::LoopType::Yoyo);
    handTween = t;
    gf::CLog::Log("打开了手指引导的Tween");
}

// Takes the handle by reference and empties it, so a repeated call finds nothing to kill. The log
// line is written either way.
void ForceGuideUI::KillTween(eng::TweenHandle& tween, bool complete) {
    if (tween && tween->isActive()) tween->kill(complete);
    tween = nullptr;
    gf::CLog::Log("杀死了手指引导的Tween");
}

void ForceGuideUI::OpenLater() {
    // Listeners add up, so the flag keeps one click from running the step's callback twice.
    if (Finger && !fingerBound_) {
        fingerBound_ = true;
        std::weak_ptr<ForceGuideUI> weak =
            std::static_pointer_cast<ForceGuideUI>(shared_from_this());
        Finger->onClick.addListener([weak] {
            if (auto w = weak.lock()) w->OnFingerClick();
        });
    }
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    bool panel = GuideControl::I().showBgTex();
    if (texBg) texBg->object().setActive(panel);
    if (panel) {
        if (eng::Image* fingerImage = Finger ? Finger->object().get<eng::Image>() : nullptr)
            fingerImage->raycastTarget = false;
        BindMaskTap();
    }
}

void ForceGuideUI::OnFingerClick() {
    // The callback is looked up at click time, so one listener serves every step the window shows.
    if (guideData.ClickGuideTar) guideData.ClickGuideTar();
}

void ForceGuideUI::OnMaskClick() {
    GuideControl& guide = GuideControl::I();
    // Garbage is tried only when the item button's step was not the one to end, so one tap ends no
    // more than one of them.
    if (!guide.GuideOver(GuideTargetType::ItemBtn, 0)) guide.GuideOver(GuideTargetType::Garbage, 0);
}

void ForceGuideUI::CloseBefore() {
    KillTween(handTween, false);
    // The animation hangs under objAnim and belongs to the pool, so it has to go back before the
    // window is taken down.
    ReturnAnim();
}

void ForceGuideUI::Dispose() {
    BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

}  // namespace game::MainMenu
