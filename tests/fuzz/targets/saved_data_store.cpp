// "UserData.txt" as the store reads it: the lenient reader, then the records; what reads back
// is written again and must read back as the same text.
#include <cstdlib>

#include "framework/data/user_data_prefs.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(saved_data_store) {
    gf_fuzz::quietLog();
    auto text = gf_fuzz::text(data, size);
    gf::JsonHelper::GetJsonData(text);
    std::string error;
    auto store = gf::Json::ToObject<gf::UserData>(text, &error);
    if (!store) return 0;
    std::string written = gf::Json::ToJson(*store);
    auto back = gf::Json::ToObject<gf::UserData>(written, &error);
    if (!back || gf::Json::ToJson(*back) != written) std::abort();  // writer and reader disagree
    return 0;
}
