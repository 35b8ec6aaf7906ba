// The SDK layer's own small state on the device, apart from the game's saved data: once-only
// report keys and event queues per game, and across games the games played, the last one and
// a device id. Two plain JSON files in the user-data folder:
//
//   <user data>/<game name>CashData.txt   the per-game record
//   <user data>/GlobalCashData.txt        the record shared by every game on the device
//
//   sdk::CashDataUtility::LoadCashData();                 // once, at the start of the game
//   sdk::CashDataUtility::SDKGlobalCashData().lastGameName = name;
//   sdk::CashDataUtility::SaveGlobalCashData();
//
// Files are written whole and atomically. A file that does not parse is logged as an error with
// its text, kept aside as "<file>.corrupt-<stamp>" and the record held before stays (a new,
// empty one at the first load), so the next save writes a sound file. The records belong to the
// running player.
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct GuideCashData {
    int guideId = 0;
    int count = 0;
};

struct CashData {
    std::vector<GuideCashData> StartguideCount;
    std::vector<GuideCashData> CompleteguideCount;
    std::vector<std::string> OnceReportKeys;
    std::vector<std::string> OnceReportEvent;
    std::vector<std::string> EventReportQueue;
    std::vector<std::string> EventReportFailQueue;

    // The entry of guideId in list, appended with count 0 when missing; null for a null list.
    static GuideCashData* GetGuideCashData(int guideId, std::vector<GuideCashData>* list);
};

struct GlobalCashData {
    std::vector<std::string> GameIsplayed;
    std::string lastGameName;
    std::optional<std::string> dev_id;
};

class CashDataUtility {
public:
    static constexpr const char* CashDataFileName = "CashData.txt";
    static constexpr const char* GlobalCashDataFileName = "GlobalCashData.txt";

    static CashData& SDKCashData();
    static GlobalCashData& SDKGlobalCashData();

    static void SaveCashData();
    static void SaveGlobalCashData();
    // Reads both files, then makes the device id when there is none (saved with the next
    // SaveGlobalCashData).
    static void LoadCashData();

    static std::filesystem::path CashDataPath();
    static std::filesystem::path GlobalCashDataPath();

    // 32 lower-case hexadecimal digits of a random 128-bit number, then the current time as
    // milliseconds since 1970-01-01 UTC.
    static std::string NewDeviceId();

    // The JSON text of a record, and the record of a text (nothing when it does not parse).
    static std::string ToJson(const CashData& data);
    static std::string ToJson(const GlobalCashData& data);
    static std::optional<CashData> ParseCashData(const std::string& text);
    static std::optional<GlobalCashData> ParseGlobalCashData(const std::string& text);
};

}  // namespace sdk
