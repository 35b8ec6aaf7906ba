/*
 * Converts pixels to inches or centimetres by dividing by a shared DPI value that must be set
 * first.
 */
#include "framework/kernel/core/unit_converter.h"

#include "framework/kernel/core/game_frame_exception.h"

namespace gf {

namespace {

float CheckedDpi(float dpi) {
    // SetScreenDpi stores only positive values, so this catches just the initial 0.
    if (dpi <= 0) throw GameFrameException("You must set screen DPI first.");
    return dpi;
}

}  // namespace

void UnitConverter::SetScreenDpi(float dpi) {
    screenDpi_ = dpi > 0 ? dpi : 96.f;
}

float UnitConverter::PixelToInch(float pixels) {
    return pixels / CheckedDpi(screenDpi_);
}

float UnitConverter::PixelToCentimeter(float pixels) {
    return pixels * 2.54f / CheckedDpi(screenDpi_);
}

}  // namespace gf
