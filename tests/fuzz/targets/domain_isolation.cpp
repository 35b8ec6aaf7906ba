// The domain isolation table's text.
#include "sdk/core/domain_isolation.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(domain_isolation) {
    gf_fuzz::quietLog();
    sdk::GameDonmainInfo::Parse(std::string(gf_fuzz::text(data, size)), nullptr);
    return 0;
}
