// LoginUserData: one user of the native SDK's account login. Every field is absent until set
// (absent is not the empty text); "type" "0" marks a tourist account, whose user id is the
// device id.
//
//   gf::LoginUserData user;
//   user.type = "0";
//   user.userId = user.deviceId;
//   user.IsTourist();   // true
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

struct LoginUserData {
    using Field = std::optional<std::string>;
    Field userId, userName, password, nickName, icon, phone, age, gender, email, type, openId,
        unionId, qq_vipLevel, qq_yellowVipLevel, city, province, country, lon, lat, app_version,
        app_name, plat, ext, deviceId;

    static constexpr std::size_t kFieldCount = 24;
    // The field names in record order, and the fields in the same order.
    static const std::array<std::string_view, kFieldCount>& FieldNames();
    std::array<Field*, kFieldCount> Fields();
    std::array<const Field*, kFieldCount> Fields() const;

    bool IsTourist() const { return type && *type == "0"; }
};

}  // namespace gf
