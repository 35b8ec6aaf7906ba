// The ads services on the simulated device with a small video-button table, buttons made in
// code, taps replayed through the event system, and the logs kept.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/events.h"
#include "sdk/services/ads/model_video_btn.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "sdk/services/ads/video_btn_data.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/ads/ads_fixture.h"

class VideoBtnTest : public AdsTest {
protected:
    using Row = sdk::VideoBtnData;

    VideoBtnTest() {
        sdk::UIVideoBtn::ResetPlayCoolDown();
        sdk::ModelVideoBtn::ResetPlayCoolDown();
        SetRows({R(1, 1, 1, -1, "p1", "p2", "revive"), R(2, 0, 2, -1, "", "", ""),
                 R(3, 0, 0, -1, "c1", "c2", "cond"), R(4, 2, 1, 1009, "", "", "unlock")});
    }
    ~VideoBtnTest() override {
        sdk::VideoBtnManager::ResetLoaded();
        sdk::UIVideoBtn::ResetPlayCoolDown();
        sdk::ModelVideoBtn::ResetPlayCoolDown();
    }

    static Row R(int id, int flag, int show, int audio, std::string p1, std::string p2,
                 std::string label) {
        Row r;
        r.id = id;
        r.VideFlag = flag;
        r.showType = show;
        r.AudioId = audio;
        r.Video_param1 = std::move(p1);
        r.Video_param2 = std::move(p2);
        r.ReportLable = std::move(label);
        return r;
    }
    static void SetRows(std::vector<Row> rows) {
        sdk::VideoBtnManager::Rows map;
        for (auto& r : rows) map[r.id] = std::make_shared<const Row>(r);
        sdk::VideoBtnManager::SetVideoBtnData(std::move(map));
    }

    // A button of row `id`, woken with its id set, after its first frame.
    template <class B = sdk::UIVideoBtn>
    B& Make(int id, const std::string& name = "btn") {
        auto object = eng::Object::create(name);
        object->setActive(false);
        auto& button = object->add<B>();
        button.videoID = id;
        object->setActive(true);
        objects.push_back(object);
        player.frame();
        return button;
    }
    // A left click replayed through the event system; false when nothing took it.
    static bool Tap(eng::Component& button) {
        eng::PointerEvent e;
        return eng::execute<eng::PointerClickHandler>(
            &button.object(), [&](eng::PointerClickHandler& h) { h.onPointerClick(e); });
    }
    // Records the click and outcome events of a button as "click(true)", "play(false)", ...
    template <class B>
    void Listen(B& button) {
        button.AddVideoBtnEvent([this](bool v) {
            btnEvents.push_back(std::string("click(") + (v ? "true)" : "false)"));
        });
        button.AddVideoPlayCallBack([this](bool v) {
            btnEvents.push_back(std::string("play(") + (v ? "true)" : "false)"));
        });
    }
    // The JSON event ids sent since the mark ("video_click", ...), and the label events.
    std::vector<std::string> jsonIds() const {
        std::vector<std::string> out;
        for (auto& line : jsonEvents()) {
            auto open = line.find('(');
            auto bar = line.find('|');
            out.push_back(line.substr(open + 1, bar - open - 1));
        }
        return out;
    }

    std::vector<eng::Ref<eng::Object>> objects;
    std::vector<std::string> btnEvents;
    LogCapture log;
};
