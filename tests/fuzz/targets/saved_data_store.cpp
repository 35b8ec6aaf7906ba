// "UserData.txt" as the store reads it: the records; what reads back is written again and must
// read back as the same text. Of a file that does not read, the store keeps the records that
// closed before a cut: the target saved_data_recovery.
// fuzz: -max_len=4096
#include <cstdlib>

#include "framework/data/user_data_prefs.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(saved_data_store) {
    gf_fuzz::quietLog();
    std::string error;
    auto store = gf::Json::ToObject<gf::UserData>(gf_fuzz::text(data, size), &error);
    if (!store) return 0;
    std::string written = gf::Json::ToJson(*store);
    auto back = gf::Json::ToObject<gf::UserData>(written, &error);
    if (!back || gf::Json::ToJson(*back) != written) std::abort();  // writer and reader disagree
    return 0;
}
