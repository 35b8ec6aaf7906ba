// An alternative SDK that answers a few operations and records every call it gets.
#pragma once

#include <string>
#include <vector>

#include "sdk/core/isdk.h"

namespace sdk::test {

// ToString and the server time query leave no entry in calls, so a test can't detect them there.
class FakeSdk : public ISDK {
public:
    // Entries stand in call order and nothing here clears them. ShowToast adds its message after a
    // colon: "hi" becomes "ShowToast:hi".
    std::vector<std::string> calls;
    std::string ToString() const override { return "FakeSdk"; }
    OptString GetPackageName() override {
        calls.push_back("GetPackageName");
        return "com.fake.host";
    }
    bool IsWifi() override {
        calls.push_back("IsWifi");
        return true;
    }
    void ShowToast(const std::string& msg) override { calls.push_back("ShowToast:" + msg); }
    OptString GetIDFA() override {
        calls.push_back("GetIDFA");
        return "idfa-1";
    }
    void CleanAllFileCache() override { calls.push_back("CleanAllFileCache"); }
    std::int64_t GetServerTimeByServerTimeZoneStatic() override { return serverTime; }
    // Handed back unchanged, so a test sets it before the code under test asks.
    std::int64_t serverTime = 0;
};

}  // namespace sdk::test
