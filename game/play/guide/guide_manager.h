// GuideManager: keeps the GuideData record (whether the first-time guide is over).
#pragma once

#include <string>

#include "game/play/shared/record_json.h"

namespace game {

struct GuideData {
    bool guideIsOver = false;

    // A text that gives no record (empty, not JSON, not an object) reads as a fresh guide.
    static GuideData FromJson(const std::string& json);
    std::string ToJson() const;
};

class GuideManager : public RecordManager {
public:
    std::string DataKey() const override { return "GuideManager"; }
    void OnInit() override { UpdataData(true); }
    void UpdateDataCallBack(const std::string& json) override { data = GuideData::FromJson(json); }
    void OnSave() override { SaveLocalData(data.ToJson()); }
    void OnRelease() override {}

    GuideData data;
};

}  // namespace game
