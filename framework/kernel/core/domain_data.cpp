/*
 * Turns the domain JSON into rows and looks a domain up in them by game and business name.
 */
#include "framework/kernel/core/domain_data.h"

#include <nlohmann/json.hpp>

namespace gf {

std::string DomainData::GetValue(const std::string& gameName, DType type,
                                 const std::string& businessName) const {
    std::string value;
    for (const auto& row : Datas) {
        if (row.GN != gameName || row.BN != businessName) continue;
        if (type == DType::RTD) value = row.RD;
        if (type == DType::TD) value = row.TD;
    }
    return value;
}

std::optional<DomainData> DomainData::Parse(const std::string& json, std::string* error) {
    try {
        auto j = nlohmann::json::parse(json);
        DomainData data;
        // A missing "Datas" makes at() throw, which the catch below turns into nullopt; a key
        // missing from a row only becomes an empty text.
        for (const auto& row : j.at("Datas")) {
            data.Datas.push_back({row.value("id", ""), row.value("GN", ""), row.value("BN", ""),
                                  row.value("D", ""), row.value("TD", ""), row.value("RD", "")});
        }
        return data;
    } catch (const std::exception& e) {
        // The caller may pass null to ignore the text.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace gf
