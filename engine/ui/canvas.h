// Canvases: roots of UI trees, drawn as one sorted item each (nested canvases with override
// sorting as items of their own), scaled by a canvas scaler, faded by canvas groups.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
    ENG_COMPONENT(Canvas)
public:
    static constexpr std::uint32_t kKind = kKindCanvas;
    using KindType = Canvas;
    Canvas() { addKind(kKind); }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    int additionalShaderChannels = 0;  // uv1..uv3 and friends travel always; kept for templates

    void fields(Fields& f) override;

    bool isRootCanvas() const;
    const Canvas* rootCanvas() const;
    Canvas* rootCanvas();
    // Root canvases take it from their scaler; nested ones from the root.
    float scaleFactor() const;
    void setScaleFactor(float s) { scaleFactor_ = s; }
    // Sorting as drawn: a nested canvas without override uses its parent canvas's.
    const Canvas& sortingCanvas() const;
    // The canvas rectangle in canvas units.
    Vec2 size() const;

protected:
    void awake() override;
    void enableChanged(bool on) override;

private:
    float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
    ENG_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // constant pixel size
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;  // 0 width, 1 height, between: geometric blend
    float referencePixelsPerUnit = 100;

    void fields(Fields& f) override;
    float computeScale(Vec2 screen) const;
};

class CanvasGroup : public Component {
    ENG_COMPONENT(CanvasGroup)
public:
    static constexpr std::uint32_t kKind = kKindCanvasGroup;
    using KindType = CanvasGroup;
    CanvasGroup() { addKind(kKind); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void fields(Fields& f) override;

protected:
    void enableChanged(bool on) override;
};

enum class AspectMode {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
};

class AspectRatioFitter : public Component {
    ENG_COMPONENT(AspectRatioFitter)
public:
    static constexpr std::uint32_t kKind = kKindAspectFitter;
    using KindType = AspectRatioFitter;
    AspectRatioFitter() { addKind(kKind); }
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    void fields(Fields& f) override;
    void applyLayout();
};

// Sizes its rect to the preferred size of its graphic (a text's preferred width/height).
enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
class SizeFitter : public Component {
    ENG_COMPONENT(SizeFitter)
public:
    static constexpr std::uint32_t kKind = kKindSizeFitter;
    using KindType = SizeFitter;
    SizeFitter() { addKind(kKind); }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void fields(Fields& f) override;
    void applyLayout();
};

// Children placed in a row or a column, in sibling order; inactive children are skipped.
class LayoutGroup : public Component {
public:
    static constexpr std::uint32_t kKind = kKindLayoutGroup;
    using KindType = LayoutGroup;
    LayoutGroup() { addKind(kKind); }
    Vec4 padding;  // left, right, top, bottom
    float spacing = 0;
    int childAlignment = 0;  // TextAnchor order: upper left .. lower right
    bool controlChildWidth = false, controlChildHeight = false;
    bool forceExpandWidth = false, forceExpandHeight = false;
    void fields(Fields& f) override;
    void applyLayout();

protected:
    virtual bool vertical() const = 0;

private:
    // Kept from frame to frame.
    std::vector<RectTransform*> kids_;
    std::vector<Vec2> sizes_;
};
class ColumnLayout : public LayoutGroup {
    ENG_COMPONENT(ColumnLayout)
protected:
    bool vertical() const override { return true; }
};
class RowLayout : public LayoutGroup {
    ENG_COMPONENT(RowLayout)
protected:
    bool vertical() const override { return false; }
};

// A graphic that knows its preferred size (texts; images use their sprite's native size).
class LayoutElementSource {
public:
    virtual ~LayoutElementSource() = default;
    virtual float preferredWidth() = 0;
    virtual float preferredHeight() = 0;
};

}  // namespace eng
