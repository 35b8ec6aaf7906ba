// The ranking query's answer and the collection's and ranking's saved records, from bytes.
#include <string>

#include "game/play/collection/illustrate_data.h"
#include "game/play/ranking/rank_data.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(round_records) {
    gf_fuzz::quietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto answer = game::ParseRankResponse(text, 64)) {
        double sum = 0;
        for (const auto& e : answer->list) sum += e.dailySuccess + e.dailyChallenge + e.areaId;
        (void)sum;
    }
    game::IllustrateData::FromJson(text).ToJson();
    game::RankData::FromJson(text).ToJson();
    return 0;
}
