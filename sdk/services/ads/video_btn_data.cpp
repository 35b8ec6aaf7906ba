/*
 * Turns the text of the button table into shared, read-only rows keyed by id and looks them up.
 * The first lookup triggers the load, which goes through ParseTable, TableRows and MapRows; bad
 * rows are dropped one by one. The static isLoaded flag decides whether a lookup reads the table
 * again.
 */
#include "sdk/services/ads/video_btn_data.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/core/app_setting.h"

namespace sdk {

namespace {

// The table's rows in either form: a JSON array, or an object holding them under "Datas".
std::optional<gf::JsonTree> TableRows(const std::string& text) {
    const auto bracket = text.find('[');
    const auto brace = text.find('{');
    // The form is told by which bracket comes first: {"Datas":[ has its brace at 0 and is an
    // object, [{"id":1}] has it at 1 and is an array. With no '[' at all, bracket is npos and any
    // brace counts as earlier.
    const bool objectForm = brace != std::string::npos && brace < bracket;
    return gf::ConfigRead::Rows(VideoBtnManager::TableName, text, objectForm);
}

// The rows that map onto the row type; the others are logged and skipped.
std::vector<VideoBtnData> MapRows(const gf::JsonTree& rows) {
    std::vector<VideoBtnData> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        VideoBtnData row;
        // The try sits inside the loop so that a mapping error costs only its own row. The logged
        // row index counts from 0.
        try {
            if (!gf::json_detail::read(rows[i], row)) {
                gf::CLog::Error(
                    fmt::format("配置文件[{}]第{}行不是对象", VideoBtnManager::TableName, i));
                continue;
            }
        } catch (const gf::json_detail::MapError& e) {
            gf::CLog::Error(fmt::format("配置文件[{}]第{}行数据错误: {}",
                                        VideoBtnManager::TableName, i, e.what));
            continue;
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

VideoBtnManager::Row VideoBtnManager::GetVideoBtnData(int id) {
    if (!isLoaded) LoadVideoBtnData();
    auto it = videoBtnDatas.find(id);
    if (it != videoBtnDatas.end()) return it->second;
    eng::log::info(fmt::format("未找到视频按钮数据===[{}]", id));
    return nullptr;
}

void VideoBtnManager::SetVideoBtnData(Rows rows) {
    videoBtnDatas = std::move(rows);
    isLoaded = true;
}

VideoBtnManager::Rows VideoBtnManager::ParseTable(const std::string& text) {
    Rows out;
    auto rows = TableRows(text);
    if (!rows) return out;
    for (auto& row : MapRows(*rows)) {
        if (out.count(row.id)) {
            gf::CLog::Error(fmt::format("表[视频表]中有相同键({})", row.id));
            continue;
        }
        // The key is copied out before the row is moved into its shared copy.
        const int id = row.id;
        out.emplace(id, std::make_shared<const VideoBtnData>(std::move(row)));
    }
    return out;
}

void VideoBtnManager::LoadVideoBtnData() {
    if (isLoaded) return;
    const auto& bundle = gf::ConfigRead::configRes;
    if ((!bundle || bundle->isUnloaded()) && !gf::AppSetting::UseNewRes) {
        gf::CLog::Error("videoBtn:配置文件AB资源为null");
        // isLoaded stays false, so the next lookup tries again once the resources may be there.
        return;
    }
    gf::CLog::Log(gf::LogTAG::GameTAG1, "videoBtn:读取视频按钮数据");
    videoBtnDatas = {};
    if (auto text = gf::ConfigRead::TableText(TableName, false, false))
        videoBtnDatas = ParseTable(*text);
    // Set even when no table text was found: lookups then return nullptr without reading again
    // until ResetLoaded.
    isLoaded = true;
}

}  // namespace sdk
