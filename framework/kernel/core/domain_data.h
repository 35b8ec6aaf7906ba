// The domain table: server domains by game name and business name, downloaded as enciphered
// JSON: {"Datas": [{"id", "GN", "BN", "D", "TD", "RD"}, ...]}.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gf {

// The SDK's domain kinds.
enum class DType { RD = 1, TD = 2, RTD = 3 };

struct DomainConfig {
    std::string id;
    std::string GN;  // game name
    std::string BN;  // business name
    std::string D;
    std::string TD;  // test domain
    std::string RD;
};

struct DomainData {
    std::vector<DomainConfig> Datas;

    // Over the rows whose GN and BN match exactly: RTD takes RD, TD takes TD, any other kind
    // nothing; the last matching row wins; "" when none.
    std::string GetValue(const std::string& gameName, DType type,
                         const std::string& businessName) const;

    // nullopt and the error text when the JSON is malformed.
    static std::optional<DomainData> Parse(const std::string& json, std::string* error);
};

}  // namespace gf
