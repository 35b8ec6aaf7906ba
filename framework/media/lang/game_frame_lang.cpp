/*
 * Answers two kinds of lookup: an enum key indexes a table compiled into the program, a string key
 * searches a map read from a built-in JSON asset. The enum path needs no asset and no instance.
 * The first string lookup creates the single instance, whose constructor fills the map; a failed
 * read leaves it empty, and keys then come back as their own text. Reset drops the instance and
 * with it the map.
 */
#include "framework/media/lang/game_frame_lang.h"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/service.h"
#include "engine/assets/types.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/media/lang/lang_module.h"

namespace gf {

namespace {

// Columns ZH_CN, ZH_TW, EN, JA, KO; row = GameFrameLangKey.
using Row = std::array<std::string_view, 5>;
// Rows are found by position, so a new GameFrameLangKey needs its row at the same index. An empty
// cell is returned as it is: AntiAddictionTips (row 1) gives "" in every column but ZH_CN.
constexpr std::array<Row, 18> kLangList = {{
    {"广告尚未准备好", "廣告尚未準備好", "The ad is not ready", "広告はまだ用意されていない",
     "광고가 현재 준비 중입니다"},
    {"抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排时间,"
     "享受健康生活。",
     "", "", "", ""},
    {"购买失败", "購買失敗", "BuyFailed", "BuyFailed", "BuyFailed"},
    {"有未完成的订单，是否继续未完成的订单？", "有未完成的訂單，是否繼續未完成的訂單？",
     "Unfinished order exists.Continue?", "未完成なオーダーがいます、続きますか？",
     "미완성 오더가 존재합니다.계속할까요?"},
    {"确认", "確認", "Yes", "Yes", "Yes"},
    {"取消", "取消", "No", "No", "No"},
    {"恢复成功", "恢復成功", "Successful recovery", "成功した回復", "성공적인 복구"},
    {"支付成功", "支付成功", "payment successful", "支払い完了", "결제 성공"},
    {"                   订单处理中", "                   訂單處理中",
     "                Order processing", "                   注文処理",
     "                   주문 처리"},
    {"你喜欢我们的游戏吗？", "你喜歡我們的遊戲嗎？", "Yo~Baby~Do you like our game?",
     "このゲームがお好きですか？", "게임을 좋아하나요?"},
    {"不喜欢，去吐槽！", "不喜歡，給些建議", "No,I want to complain", "いいえ、ツッコミへ！",
     "아니요, 피드백!"},
    {"再玩一会", "再玩一會", "Review later", "もっと遊びに行く", "계속하기"},
    {"喜欢，去鼓励一下 :)", "喜歡，給點鼓勵 :)", "Yes,let's give you a big hand!",
     "いいね！良い評価を付ける", "좋아요, 평가하기 :)"},
    {"重新连接", "重新連接)", "Reconnect", "再接続", "다시 연결"},
    {"继续购买", "繼續購買)", "KeepBuying", "買い続ける", "계속 구매"},
    {"去登陆", "去登陸)", "To log in", "ログインします", "로그인하기"},
    {"          网络不佳，请检查网络", "          網絡不佳，請檢查網絡)",
     "The network is poor, please check the network",
     "ネットワークが貧弱です。ネットワークを確認してください",
     "네트워크 상태가 좋지 않습니다. 네트워크를 확인하십시오."},
    {"建议登陆账号后再进行购买，购买记录保存至服务器不再丢失",
     "建議登陸賬號後再進行購買，購買記錄保存至服務器不再丟失)",
     "It is recommended to make a purchase after logging in to the account. The purchase record "
     "is saved to the server and will not be lost",
     "アカウントにログインしてから購入することをお勧めします。購入記録はサーバーに保存され、失われ"
     "ることはありません。",
     "계정에 로그인 후 구매를 권장합니다. 구매 내역은 서버에 저장되며 분실되지 않습니다."},
}};

// Holds a pointer rather than the object itself so that Reset can destroy the table and Instance
// can build it anew.
std::unique_ptr<GameFrameLang>& Slot() {
    static std::unique_ptr<GameFrameLang> instance;
    return instance;
}

// Null when there is no current player, no asset service, or no text asset under that name; the
// constructor treats these cases alike.
std::shared_ptr<eng::TextAsset> BuiltinTable() {
    if (!eng::Player::hasCurrent()) return nullptr;
    auto* assets = eng::player().get<eng::Assets>();
    if (!assets) return nullptr;
    return std::dynamic_pointer_cast<eng::TextAsset>(
        assets->builtin("Config/GFLanguageConfig", eng::TextAsset::kKind));
}

}  // namespace

// The early returns still leave a constructed, empty instance. Instance() therefore does not try
// the asset again until Reset is called.
GameFrameLang::GameFrameLang() {
    auto asset = BuiltinTable();
    if (!asset) {
        CLog::Error("GFLanguageConfig配置文件不存在");
        return;
    }
    // With exceptions turned off, malformed JSON yields a discarded value, which is neither object
    // nor array and so ends in the format error below.
    auto json = nlohmann::json::parse(asset->text(), nullptr, false);
    // The shipped table is a JSON array of rows; the packer's {"Datas": [...]} form is accepted.
    const nlohmann::json* rows = &json;
    // rows points into json, which has to stay alive until the loop ends.
    if (json.is_object() && json.contains("Datas")) rows = &json["Datas"];
    if (!rows->is_array()) {
        CLog::Error("GFLanguageConfig配置文件格式错误");
        return;
    }
    for (auto& j : *rows) {
        if (!j.is_object()) continue;
        GFLanguageConfig row;
        for (auto& [name, value] : j.items()) {
            // Non-string values are dropped, and a row without a string "id" keeps the empty id; a
            // second such row counts as a duplicate.
            if (!value.is_string()) continue;
            if (name == "id")
                row.id = value.get<std::string>();
            else
                row.columns[name] = value.get<std::string>();
        }
        // The first row with an id wins; later ones are logged and skipped.
        if (configDic_.count(row.id)) {
            CLog::Error(fmt::format("表[GFLanguageConfig]中有相同键({0})", row.id));
            continue;
        }
        std::string id = row.id;
        configDic_.emplace(std::move(id), std::move(row));
    }
}

GameFrameLang& GameFrameLang::Instance() {
    auto& slot = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new GameFrameLang());
    return *slot;
}

void GameFrameLang::Reset() {
    Slot().reset();
}

// The language number doubles as the column index, so the first five ELangType values must follow
// the column order of kLangList. A larger number, such as that of a language without a column
// here, reads EN; a key outside the table gives an empty text.
std::string GameFrameLang::Get(GameFrameLangKey key) {
    auto row = static_cast<std::size_t>(key);
    if (row >= kLangList.size()) return {};
    auto column = static_cast<std::size_t>(LangModule::LangTypeStatic);
    if (column >= Row().size()) column = static_cast<std::size_t>(ELangType::EN);
    return std::string(kLangList[row][column]);
}

// The names must match the JSON keys exactly, including case: "Fr" but "PL". EN is served by the
// default branch.
std::string_view GameFrameLang::ColumnOf(ELangType lang) {
    switch (lang) {
        case ELangType::ZH_CN:
            return "ZH_CN";
        case ELangType::ZH_TW:
            return "ZH_TW";
        case ELangType::JA:
            return "JA";
        case ELangType::KO:
            return "KO";
        case ELangType::RU:
            return "RU";
        case ELangType::SP:
            return "SP";
        case ELangType::Fr:
            return "Fr";
        case ELangType::Po:
            return "Po";
        case ELangType::Ge:
            return "Ge";
        case ELangType::It:
            return "It";
        case ELangType::Ma:
            return "Ma";
        case ELangType::Vi:
            return "Vi";
        case ELangType::In:
            return "In";
        case ELangType::PL:
            return "PL";
        case ELangType::Tr:
            return "Tr";
        default:
            return "EN";
    }
}

// The two misses differ: an unknown key returns the key, while a known row without the language's
// column returns an empty text, with no fallback to English.
std::string GameFrameLang::Get(const std::string& key, ELangType lang) {
    auto& dic = Instance().configDic_;
    auto it = dic.find(key);
    if (it == dic.end()) return key;
    auto col = it->second.columns.find(ColumnOf(lang));
    return col == it->second.columns.end() ? std::string() : col->second;
}

// The replacement also runs over a key returned for want of a row.
std::string GameFrameLang::Get(const std::string& key) {
    return ReplaceLineBreaks(Get(key, LangModule::LangTypeStatic));
}

}  // namespace gf
