// A native answer as the SDK reads one record: logged with its secrets masked, then parsed.
// fuzz: -max_len=4096
#include "sdk/core/util.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(native_answer) {
    gf_fuzz::quietLog();
    (void)sdk::Util::DataParse(gf_fuzz::text(data, size), {"msg"});
    return 0;
}
