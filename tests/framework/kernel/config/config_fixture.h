// A headless player with the configuration readers reset around each test, and configuration
// bundles made in memory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "../core/kernel_fixture.h"
#include "engine/assets/bundle_writer.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/config/config_read.h"

namespace gf::test {

class ConfigTest : public KernelTest {
protected:
    ConfigTest() {
        ConfigRead::Reset();
        ConfigMgr::Instance().Reset();
    }
    ~ConfigTest() override {
        ConfigRead::Reset();
        ConfigMgr::Instance().Reset();
    }
    // A configuration bundle holding the given tables.
    static std::shared_ptr<eng::Bundle> Tables(const std::map<std::string, std::string>& tables) {
        eng::BundleWriter w("data/config.bundle");
        for (auto& [name, text] : tables) w.add(name, "text", text);
        std::string error;
        auto bytes = w.finish(error);
        EXPECT_TRUE(bytes) << error;
        auto bundle = eng::Bundle::openBytes(std::move(*bytes), error);
        EXPECT_TRUE(bundle) << error;
        return bundle;
    }
};

}  // namespace gf::test
