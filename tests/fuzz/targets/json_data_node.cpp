// The saved-data format's lenient reader giving a node tree (JsonHelper::GetJsonData).
// fuzz: -max_len=4096
#include "framework/data/json.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(json_data_node) {
    gf_fuzz::quietLog();
    std::string error;
    if (auto node = gf::JsonHelper::GetJsonData(gf_fuzz::text(data, size), &error))
        (void)node->ToString();
    return 0;
}
