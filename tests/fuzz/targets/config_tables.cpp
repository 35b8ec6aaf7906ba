// A configuration table's text in both forms, mapped onto a table's rows, and the keyed form.
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/config/game_configs.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(config_tables) {
    gf_fuzz::quietLog();
    std::string text(gf_fuzz::text(data, size));
    for (bool objectForm : {false, true}) {
        auto rows = gf::ConfigRead::Rows("MilkTeaConfig", text, objectForm);
        if (!rows) continue;
        for (const auto& row : *rows) {
            gf::MilkTeaConfig tea;
            gf::OrdersConfig order;
            try {
                gf::json_detail::read(row, tea);
                gf::json_detail::read(row, order);
            } catch (const gf::json_detail::MapError&) {
            }
        }
    }
    gf::ConfigRead::KeyedText("Keyed", text);
    return 0;
}
