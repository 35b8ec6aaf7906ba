// The native login's user text {key=value, ...}.
#include "sdk/core/util.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(login_user_text) {
    gf_fuzz::quietLog();
    sdk::Util::ResolveUserInfo(std::string(gf_fuzz::text(data, size)));
    return 0;
}
