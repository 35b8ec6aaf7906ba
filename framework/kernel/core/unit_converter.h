// Pixel lengths as physical lengths on this screen. The start's common settings give it the
// screen's DPI; until then a conversion is a misuse.
//
//   gf::UnitConverter::SetScreenDpi(160);
//   float cm = gf::UnitConverter::PixelToCentimeter(320);   // 5.08
#pragma once

namespace gf {

class UnitConverter {
public:
    // 96 stands in for a screen that reports no DPI (0 or less).
    static void SetScreenDpi(float dpi);
    static float ScreenDpi() { return screenDpi_; }
    // Both raise "You must set screen DPI first." while no DPI is set.
    static float PixelToInch(float pixels);
    static float PixelToCentimeter(float pixels);

private:
    static inline float screenDpi_ = 0;
};

}  // namespace gf
