// Stored preferences: small typed values in one file, written atomically on save().
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace eng {

class Prefs {
public:
    explicit Prefs(std::filesystem::path file);

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, std::string value);
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    void remove(const std::string& key);
    void removeAll();
    // A float that is not finite is refused with an error line (the file has no form for it).
    // Writes the file (temporary file, flush, rename, folder sync); false and a log line on
    // failure. A file that does not read is moved aside as "<file>.corrupt-<stamp>".
    bool save();
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace eng
