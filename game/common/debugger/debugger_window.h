// The debugger's windows: the interface the window registry drives, the scrolled base most
// windows derive from, and the row and size helpers they share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/gui/gui.h"
#include "framework/kernel/core/args.h"

namespace game {

class IDebuggerWindow {
public:
    virtual ~IDebuggerWindow() = default;
    virtual void Initialize(const gf::Args& args) = 0;
    virtual void Shutdown() = 0;
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void OnDraw() = 0;
};

class ScrollableDebuggerWindowBase : public IDebuggerWindow {
public:
    static constexpr float TitleWidth = 260;

    void Initialize(const gf::Args& args) override;
    void Shutdown() override {}
    void OnEnter() override {}
    void OnLeave() override {}
    void OnUpdate(float, float) override {}
    void OnDraw() final;

    static void DrawInfoRow(std::string_view label, std::string_view value);
    static std::string FormatByteSize(std::int64_t bytes);
    // The row style, built by the first window that initialises through the base.
    static const eng::gui::Style& ItemStyle();

protected:
    virtual void DrawWindowContent() = 0;
    // A bold title and the "box" group under it.
    static void BeginSection(std::string_view title);
    static void EndSection();

    eng::Vec2 m_ScrollPosition{};
};

// Value texts shared by the windows.
std::string BoolText(bool v);
std::string FloatText(double v);  // shortest form, like the engine's default number text
std::string FixedText(double v, int decimals);
std::string VecText(eng::Vec2 v);
std::string VecText(eng::Vec3 v);
std::string RectText(const eng::Rect& r);

}  // namespace game
