#include "framework/data/secret_mask.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

namespace gf {
namespace {

constexpr std::array<std::string_view, 5> kSecretKeys = {"token", "password", "unionPassword",
                                                         "orderSign", "CdkCode"};

using Extra = std::initializer_list<std::string_view>;

std::string MaskText(std::string_view text, Extra extra);

using Json = nlohmann::ordered_json;

// True when something was masked.
bool MaskJson(Json& j, Extra extra) {
    bool changed = false;
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (IsSecretKey(key, extra) && !value.is_null()) {
                value = std::string(kMasked);
                changed = true;
            } else {
                changed = MaskJson(value, extra) || changed;
            }
        }
    } else if (j.is_array()) {
        for (auto& e : j) changed = MaskJson(e, extra) || changed;
    } else if (j.is_string()) {
        // Answers carry JSON records (and "k=v" user records) inside string values.
        const auto& s = j.get_ref<const std::string&>();
        std::string masked = MaskText(s, extra);
        if (masked != s) {
            j = masked;
            changed = true;
        }
    }
    return changed;
}

// "k=v, k=v" records: the value of a secret key runs to the next ',' or '}'.
std::string MaskPairs(std::string_view text, Extra extra) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t eq = text.find('=', i);
        if (eq == std::string_view::npos) break;
        std::size_t keyStart = text.find_last_of(",{ ", eq);
        keyStart = keyStart == std::string_view::npos || keyStart < i ? i : keyStart + 1;
        std::string_view key = text.substr(keyStart, eq - keyStart);
        std::size_t end = text.find_first_of(",}", eq + 1);
        if (end == std::string_view::npos) end = text.size();
        out.append(text.substr(i, eq + 1 - i));
        if (IsSecretKey(key, extra) && end > eq + 1)
            out.append(kMasked);
        else
            out.append(text.substr(eq + 1, end - eq - 1));
        i = end;
        if (i < text.size()) out.push_back(text[i++]);
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

std::string MaskText(std::string_view text, Extra extra) {
    if (text.empty()) return {};
    auto j = Json::parse(text, nullptr, false);
    if (!j.is_discarded() && (j.is_object() || j.is_array())) {
        // Unchanged texts are logged exactly as they came.
        if (!MaskJson(j, extra)) return std::string(text);
        return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return MaskPairs(text, extra);
}

}  // namespace

bool IsSecretKey(std::string_view key, Extra extra) {
    return std::find(kSecretKeys.begin(), kSecretKeys.end(), key) != kSecretKeys.end() ||
           std::find(extra.begin(), extra.end(), key) != extra.end();
}

std::string MaskSecrets(std::string_view text, Extra extra) {
    return MaskText(text, extra);
}

}  // namespace gf
