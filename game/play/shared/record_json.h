// Typed reads of a saved record's members: a member of another type keeps the default.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "framework/kernel/datamgr/data_manager_base.h"

namespace game::record {

// Whether a saved text is a JSON object (the form of every record of the game).
bool IsRecord(const std::string& text, std::string* why);

// The parsed object, or nullopt (with a warning naming the record) for a text that is not one.
std::optional<nlohmann::json> Parse(const std::string& text, const char* recordName);

void Read(const nlohmann::json& j, const char* key, bool& out);
void Read(const nlohmann::json& j, const char* key, int& out);
void Read(const nlohmann::json& j, const char* key, std::int64_t& out);
// Non-text entries of the list are dropped.
void Read(const nlohmann::json& j, const char* key, std::vector<std::string>& out);
// Entries that are not integers of int's range are dropped.
void Read(const nlohmann::json& j, const char* key, std::vector<int>& out);

}  // namespace game::record

namespace game {

// A data manager whose file holds one JSON record: a file whose text is no JSON object is
// damaged (kept aside, the manager starts from its defaults).
class RecordManager : public gf::DataManagerBase {
public:
    bool ReadsAsRecord(const std::string& text, std::string* why) const override {
        return record::IsRecord(text, why);
    }
};

}  // namespace game
