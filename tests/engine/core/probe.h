// A component that writes each hook it runs into the test's log, and the fixture holding it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace probe {

inline std::vector<std::string>* gLog = nullptr;

class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
    std::function<void()> onUpdate, onLate;

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (auto fn = onUpdate) fn();  // a copy: the hook may clear itself
    }
    void lateUpdate() override {
        note("late");
        if (auto fn = onLate) fn();
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (gLog) gLog->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog = &log;
        eng::log::setConsole(false);
    }
    void TearDown() override { gLog = nullptr; }
    // The entries of one hook, in order.
    std::vector<std::string> only(const std::string& hook) const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.ends_with(":" + hook)) out.push_back(l);
        return out;
    }
    std::vector<std::string> log;
    eng::Player player{
        {.headless = true, .persistentDir = ::testing::TempDir() + "/core", .logToFile = false}};
};

}  // namespace probe
