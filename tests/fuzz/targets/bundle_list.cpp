// The bundle list of a content build.
#include "engine/assets/bundle_list.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(bundle_list) {
    gf_fuzz::quietLog();
    std::string error;
    eng::BundleList::parse(gf_fuzz::text(data, size), error);
    return 0;
}
