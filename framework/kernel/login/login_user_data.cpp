/*
 * Exposes a login record as two parallel arrays, field names and field addresses, so that callers
 * can walk it by index.
 */
#include "framework/kernel/login/login_user_data.h"

namespace gf {

const std::array<std::string_view, LoginUserData::kFieldCount>& LoginUserData::FieldNames() {
    static const std::array<std::string_view, kFieldCount> names{
        "userId", "userName", "password", "nickName", "icon",    "phone",       "age",
        "gender", "email",    "type",     "openId",   "unionId", "qq_vipLevel", "qq_yellowVipLevel",
        "city",   "province", "country",  "lon",      "lat",     "app_version", "app_name",
        "plat",   "ext",      "deviceId"};
    return names;
}

std::array<LoginUserData::Field*, LoginUserData::kFieldCount> LoginUserData::Fields() {
    // The order must match FieldNames() entry for entry: index 5 is phone in both, index 9 type.
    // The pointers lead into this record and are valid only while it lives.
    return {&userId, &userName, &password, &nickName, &icon,    &phone,       &age,
            &gender, &email,    &type,     &openId,   &unionId, &qq_vipLevel, &qq_yellowVipLevel,
            &city,   &province, &country,  &lon,      &lat,     &app_version, &app_name,
            &plat,   &ext,      &deviceId};
}

std::array<const LoginUserData::Field*, LoginUserData::kFieldCount> LoginUserData::Fields() const {
    // Reusing the mutable list keeps the order in one place; the fields are not written.
    auto fields = const_cast<LoginUserData*>(this)->Fields();
    std::array<const Field*, kFieldCount> out{};
    for (std::size_t i = 0; i < kFieldCount; ++i) out[i] = fields[i];
    return out;
}

}  // namespace gf
