// The saved login user of the SDK layer: the native user text, and the enciphered file.
#include <nlohmann/json.hpp>

#include "framework/data/clog.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/xxtea.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/login/login_user_data.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/service_links.h"
#include "sdk/core/util.h"

namespace sdk {

namespace {

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

gf::xxtea::Key FileKey() {
    return gf::xxtea::keyFromText(gf::FileCipher::keys().downloadedTables);
}

}  // namespace

std::filesystem::path Util::LoginUserInfoPath() {
    return std::filesystem::path(gf::GamePath::Instance().UserDataPath) / SaveFileName;
}

std::unique_ptr<gf::LoginUserData> Util::ResolveUserInfo(const std::string& userStr) {
    if (userStr.empty()) {
        gf::CLog::Log("Login:用户数据解析失败，用户数据为空");
        return nullptr;
    }
    std::string_view text = userStr;
    while (!text.empty() && text.front() == '{') text.remove_prefix(1);
    while (!text.empty() && text.back() == '{') text.remove_suffix(1);
    while (!text.empty() && text.front() == '}') text.remove_prefix(1);
    while (!text.empty() && text.back() == '}') text.remove_suffix(1);
    std::map<std::string, std::string, std::less<>> values;
    std::size_t at = 0;
    while (at <= text.size()) {
        const auto comma = text.find(',', at);
        const std::string_view piece =
            text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        if (const auto eq = piece.find('='); eq != std::string_view::npos)
            values.emplace(Trim(piece.substr(0, eq)), std::string(piece.substr(eq + 1)));
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    auto user = std::make_unique<gf::LoginUserData>();
    const auto& names = gf::LoginUserData::FieldNames();
    auto fields = user->Fields();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto it = values.find(names[i]);
        *fields[i] = it == values.end() ? std::string() : it->second;
    }
    return user;
}

std::unique_ptr<gf::LoginUserData> Util::ReadLoginUserInfo() {
    const auto path = LoginUserInfoPath();
    if (!gf::fileio::exists(path)) return nullptr;
    auto sealed = gf::fileio::readBytes(path);
    if (!sealed) return nullptr;
    auto plain = gf::xxtea::decrypt(*sealed, FileKey());
    if (!plain || plain->empty()) return nullptr;
    auto j = nlohmann::json::parse(plain->begin(), plain->end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        gf::CLog::Warning("Login:保存的登录用户数据无法读取，按没有保存的用户处理");
        return nullptr;
    }
    auto user = std::make_unique<gf::LoginUserData>();
    const auto& names = gf::LoginUserData::FieldNames();
    auto fields = user->Fields();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto it = j.find(std::string(names[i]));
        if (it != j.end() && it->is_string()) *fields[i] = it->get<std::string>();
    }
    return user;
}

void Util::SaveLoginUserInfo(const gf::LoginUserData& loginUserData) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    const auto& names = gf::LoginUserData::FieldNames();
    auto fields = loginUserData.Fields();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name(names[i]);
        // The password is never kept on the device.
        if (name == "password" || !*fields[i])
            j[name] = nullptr;
        else
            j[name] = **fields[i];
    }
    const std::string text = j.dump();
    auto sealed = gf::xxtea::encrypt(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), FileKey());
    gf::fileio::writeBytes(LoginUserInfoPath(), sealed);
}

void Util::DeleteLoginInfo() {
    std::error_code ec;
    std::filesystem::remove(LoginUserInfoPath(), ec);
}

void Util::DeleteSDKCashInfo() {
    DeleteLoginInfo();
    if (QEVSDKManager::HasInstance())
        if (auto* cache = QEVSDKManager::Instance().FindLink<SdkCacheLink>())
            cache->DeleteCacheFiles();
}

}  // namespace sdk
