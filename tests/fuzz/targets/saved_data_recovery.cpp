// A damaged "UserData.txt" as the store recovers it: the records that closed before the text
// broke off.
// fuzz: -max_len=4096
#include "framework/data/user_data_prefs.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(saved_data_recovery) {
    gf_fuzz::quietLog();
    std::string cut;
    if (auto tree = gf::Json::ToObjectKeepingComplete(gf_fuzz::text(data, size), &cut))
        (void)gf::Json::GetT<gf::UserData>(*tree);
    return 0;
}
