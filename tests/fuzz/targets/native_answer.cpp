// A native answer as the SDK parses and logs it (with secrets masked).
#include "framework/data/secret_mask.h"
#include "sdk/core/util.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(native_answer) {
    gf_fuzz::quietLog();
    auto text = gf_fuzz::text(data, size);
    sdk::Util::DataParse(text, {"msg"});
    sdk::Util::DataParses(text);
    gf::MaskSecrets(text);
    return 0;
}
