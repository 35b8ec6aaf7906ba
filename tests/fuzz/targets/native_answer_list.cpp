// A native answer as the SDK reads a list of records: logged with its secrets masked, then
// parsed.
// fuzz: -max_len=4096
#include "sdk/core/util.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(native_answer_list) {
    gf_fuzz::quietLog();
    (void)sdk::Util::DataParses(gf_fuzz::text(data, size));
    return 0;
}
