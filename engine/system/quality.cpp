/*
 * Holds the process-wide quality level and the settings worked out from it. The constructor and
 * setLevel() both go through Preset(), which builds a whole new settings object from the level, so
 * the two stay in step except for anti-aliasing, which may be carried over from the previous
 * settings.
 */
#include "engine/system/quality.h"

namespace eng::system {

Quality& Quality::instance() {
    static Quality q;
    return q;
}

Quality::Quality() : names_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}, level_(2) {
    // Passing true takes the anti-aliasing of level 2, Medium, too; the still default settings_ is
    // not consulted.
    settings_ = Preset(level_, settings_, true);
}

QualitySettings Quality::Preset(int level, const QualitySettings& previous, bool expensive) {
    // Fields not assigned below keep the defaults of QualitySettings at every level.
    QualitySettings s;
    s.pixelLightCount = level <= 0 ? 0 : level <= 2 ? 1 : level == 3 ? 2 : 4;
    s.masterTextureLimit = level == 0 ? 1 : 0;
    s.anisotropicFiltering = level < 3 ? "Disable" : "Enable";
    s.antiAliasing = level < 3 ? 0 : level == 3 ? 2 : level == 4 ? 4 : 8;
    // Going from Ultra to Low without expensive changes keeps 8 here instead of dropping to 0.
    if (!expensive) s.antiAliasing = previous.antiAliasing;
    s.softParticles = level >= 4;
    s.realtimeReflectionProbes = level >= 3;
    s.billboardsFaceCameraPosition = level >= 3;
    s.shadows = level < 2 ? "Disable" : level == 2 ? "HardOnly" : "All";
    s.shadowResolution = level < 2    ? "Low"
                         : level < 4  ? "Medium"
                         : level == 4 ? "High"
                                      : "VeryHigh";
    s.shadowDistance = level < 2 ? 15.f : level == 2 ? 20.f : level == 3 ? 40.f : 150.f;
    s.shadowCascades = level < 3 ? 1 : level == 3 ? 2 : 4;
    s.skinWeights = level < 2 ? "OneBone" : level < 4 ? "TwoBones" : "FourBones";
    s.vSyncCount = level < 2 ? 0 : 1;
    s.lodBias = level == 0 ? 0.3f : level == 1 ? 0.4f : level == 2 ? 0.7f : level == 3 ? 1.f : 2.f;
    s.particleRaycastBudget = level == 0   ? 4
                              : level == 1 ? 16
                              : level == 2 ? 64
                              : level == 3 ? 256
                                           : 4096;
    s.asyncUploadTimeSlice = 2;
    s.asyncUploadBufferSize = level < 4 ? 16 : 32;
    return s;
}

void Quality::setLevel(int level, bool applyExpensiveChanges) {
    // With six names the accepted levels are 0 to 5.
    if (level < 0 || level >= static_cast<int>(names_.size())) return;
    level_ = level;
    settings_ = Preset(level, settings_, applyExpensiveChanges);
}

}  // namespace eng::system
