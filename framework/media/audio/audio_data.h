// The sound table "AudioConfig": one AudioData row per sound id, and the enumerations every
// audio class shares (values are the numbers stored in the table).
#pragma once

#include <string>
#include <tuple>

#include "framework/kernel/config/base_config.h"

namespace gf {

enum class VoiceType { Music = 1, Sound = 2 };
enum class AudioMode { A2D = 1, A3D = 2 };
enum class AudioActionType { Once = 1, Loop = 2, Fade = 3, LoopFade = 4 };
enum class AudioCompositeType { Parallel = 1, Sequence = 2, Single = 3 };

struct AudioData : BaseConfig {
    int id = 0;
    int VoiceType = static_cast<int>(gf::VoiceType::Sound);
    int Atype = 1;  // 1 flat 2D, anything else positional 3D
    int Ptype = 1;  // an AudioActionType
    int StartTime = 0;
    int EndTime = 0;  // 0 or less: the clip's natural end
    float Vol = 1;    // 0 or less counts as 1
    std::string ResPath;

    int UniqueID() const { return id; }
    gf::VoiceType Voice() const { return static_cast<gf::VoiceType>(VoiceType); }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &AudioData::id),
                          jsonField("VoiceType", &AudioData::VoiceType),
                          jsonField("Atype", &AudioData::Atype),
                          jsonField("Ptype", &AudioData::Ptype),
                          jsonField("StartTime", &AudioData::StartTime),
                          jsonField("EndTime", &AudioData::EndTime),
                          jsonField("Vol", &AudioData::Vol),
                          jsonField("ResPath", &AudioData::ResPath)};
    }
};

}  // namespace gf
