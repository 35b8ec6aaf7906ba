// A device profile file of the simulated phone.
#include "platform/device/device.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(device_profile) {
    gf_fuzz::quietLog();
    auto file = gf_fuzz::scratchFile("profile.json", data, size);
    std::string error;
    plat::Device::loadProfile(file, error);
    return 0;
}
