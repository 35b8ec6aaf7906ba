// The effect table "EffectConfig": one EffectData row per effect, and the kinds of effect
// with their template folders ("Effect/" + folder + res).
#pragma once

#include <string>
#include <tuple>

#include "framework/kernel/config/base_config.h"

namespace gf {

enum class EffectType { Normal = 0, Fly = 1, Line = 2, Scene = 3 };

struct EffectData : BaseConfig {
    int id = 0;
    int type = 0;  // an EffectType
    std::string res;
    double duration = 0;  // seconds; 0 or less: until closed

    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &EffectData::id), jsonField("type", &EffectData::type),
                          jsonField("res", &EffectData::res),
                          jsonField("duration", &EffectData::duration)};
    }
};

// "UI/", "Fly/", "Line/", "Scene/", or the empty text for any other kind.
inline std::string EffectFolder(int type) {
    switch (static_cast<EffectType>(type)) {
        case EffectType::Normal:
            return "UI/";
        case EffectType::Fly:
            return "Fly/";
        case EffectType::Line:
            return "Line/";
        case EffectType::Scene:
            return "Scene/";
    }
    return {};
}

}  // namespace gf
