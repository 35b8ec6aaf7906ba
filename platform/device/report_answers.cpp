// The report calls of the simulated phone: kept in order for tests (Device::reports), written
// to the log, and appended to "device-reports.jsonl" in the persistent data folder for a person
// to read after a run.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/player.h"
#include "platform/device/device.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::Value;

void Device::defineReportAnswers() {
    for (const char* method : {"onEvent", "onEventDuration", "onEventOnlyOnce", "onNewEvent",
                               "onNewEventOnlyOnce", "trackVideoStatic", "onEventHomeApp"})
        specials_[method] = [this](const Args&) {
            // The call was journalled just before its answer was asked for.
            const NativeCall& call = journal_.back();
            reports_.push_back(call);
            std::string text;
            nlohmann::json line{{"event", call.method}, {"args", nlohmann::json::array()}};
            for (const auto& a : call.args) {
                text += (text.empty() ? "" : " | ") + a;
                line["args"].push_back(a);
            }
            eng::log::info("Simulated device report: ", call.method, " ", text);
            const auto path = player_.app().persistentDataPath() / "device-reports.jsonl";
            std::ofstream out(path, std::ios::app);
            if (!out) eng::log::warning("Simulated device: cannot write ", path.string());
            out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            return Value();
        };
}

}  // namespace plat
