// Quality levels: named presets of render settings the player stores and reports. The 2D
// renderer reads none of them yet; the debugger's grid switches the level.
#pragma once

#include <string>
#include <vector>

namespace eng::system {

struct QualitySettings {
    int pixelLightCount = 0;
    int masterTextureLimit = 0;
    std::string anisotropicFiltering = "Disable";
    int antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    float resolutionScalingFixedDPIFactor = 1;
    bool streamingMipmapsActive = false;
    bool streamingMipmapsAddAllCameras = true;
    float streamingMipmapsMemoryBudget = 512;
    int streamingMipmapsRenderersPerFrame = 512;
    int streamingMipmapsMaxLevelReduction = 2;
    int streamingMipmapsMaxFileIORequests = 1024;
    std::string shadowmaskMode = "Shadowmask";
    std::string shadows = "Disable";
    std::string shadowResolution = "Low";
    std::string shadowProjection = "StableFit";
    float shadowDistance = 0;
    float shadowNearPlaneOffset = 3;
    int shadowCascades = 1;
    float shadowCascade2Split = 0.333333f;
    float shadowCascade4Split[3] = {0.0666667f, 0.2f, 0.466667f};
    std::string skinWeights = "TwoBones";
    int vSyncCount = 0;
    float lodBias = 1;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4;
    int asyncUploadTimeSlice = 2;
    int asyncUploadBufferSize = 16;
    bool asyncUploadPersistentBuffer = true;
};

class Quality {
public:
    static Quality& instance();
    const std::vector<std::string>& names() const { return names_; }
    int level() const { return level_; }
    // Out-of-range levels are ignored. Expensive changes (anti-aliasing) apply only when asked.
    void setLevel(int level, bool applyExpensiveChanges);
    const QualitySettings& settings() const { return settings_; }
    int maxQueuedFrames = 2;

private:
    Quality();
    static QualitySettings Preset(int level, const QualitySettings& previous, bool expensive);
    std::vector<std::string> names_;
    int level_;
    QualitySettings settings_;
};

}  // namespace eng::system
