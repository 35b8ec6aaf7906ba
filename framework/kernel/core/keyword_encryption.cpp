#include "framework/kernel/core/keyword_encryption.h"

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_const.h"

namespace gf {

namespace {

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n\f\v";
    std::size_t a = s.find_first_not_of(space);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(space) - a + 1);
}

}  // namespace

std::string KeywordEncryption::GetValue(const std::string& name) {
    auto it = table_.find(name);
    return it == table_.end() ? name : it->second;
}

void KeywordEncryption::AddTable(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        std::size_t bar = line.find('|');
        if (bar != std::string_view::npos && line.find('|', bar + 1) == std::string_view::npos)
            table_.try_emplace(std::string(line.substr(0, bar)),
                               std::string(Trim(line.substr(bar + 1))));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void KeywordEncryption::Clear() {
    table_.clear();
}

eng::Routine KeywordEncryption::LoadKeywordTable() {
    auto file =
        eng::app().contentPath() / AppSetting::PlatformName() / GameConst::KeywordEncryption;
    co_await eng::wait::nextFrame();
    std::string error;
    auto bytes = fileio::readBytes(file, &error);
    if (!bytes) {
        CLog::Warning("关键字：" + (error.empty() ? file.generic_string() : error));
        co_return;
    }
    auto text = FileCipher::DecryptToString(*bytes);
    if (!text) {
        CLog::Warning("关键字：" + file.generic_string() + " 无法解密");
        co_return;
    }
    AddTable(*text);
}

}  // namespace gf
