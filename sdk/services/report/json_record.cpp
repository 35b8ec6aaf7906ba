/*
 * Turns event records into JSON text by walking their properties with visitors. A record's forEach
 * hands each property to a visitor, which either empties it or collects it into an ordered object.
 * The two public writers share one path and differ in whether numbers are quoted; both log a
 * failure and return an empty text.
 */
#include "sdk/services/report/json_record.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "framework/data/clog.h"

namespace sdk {
namespace {

class Clearer final : public PropertyVisitor {
public:
    void visit(std::string_view, ReportInt& value) override { value.reset(); }
    void visit(std::string_view, ReportText& value) override { value.clear(); }
};

// Collects the members that have a value, in visiting order; `quoteAll` writes numbers as
// strings too.
class JsonWriter final : public ConstPropertyVisitor {
public:
    explicit JsonWriter(bool quoteAll) : quoteAll_(quoteAll) {}
    void visit(std::string_view name, const ReportInt& value) override {
        // Tests presence, not value: an integer set to 0 is still written.
        if (!value) return;
        if (quoteAll_)
            out_[std::string(name)] = std::to_string(*value);
        else
            out_[std::string(name)] = *value;
    }
    void visit(std::string_view name, const ReportText& value) override {
        if (!value.empty()) out_[std::string(name)] = value;
    }
    // This dump throws on invalid UTF-8, so callers need the try block around writeRecord.
    std::string text() const { return out_.empty() ? std::string() : out_.dump(); }

private:
    bool quoteAll_;
    nlohmann::ordered_json out_ = nlohmann::ordered_json::object();
};

// game_name is visited by hand because forEach leaves it out, and last so that it ends the object.
// A _duration of 30 with game_name "G" and quoteAll gives {"_duration":"30","game_name":"G"}.
std::string writeRecord(const NewReportJsonPropertiesBase& record, bool quoteAll) {
    JsonWriter writer(quoteAll);
    record.forEach(writer);
    writer.visit(NewReportJsonPropertiesBase::GameNameKey, record.game_name);
    return writer.text();
}

}  // namespace

void NewReportJsonPropertiesBase::ClearProperties() {
    Clearer clearer;
    forEach(clearer);
}

std::string NewReportJsonPropertiesBase::ToJson() const {
    try {
        return writeRecord(*this, false);
    } catch (const std::exception& e) {
        // A text that is not valid UTF-8 cannot be written; the event still goes out.
        gf::CLog::Error("上报数据类转换异常：" + std::string(e.what()));
        return {};
    }
}

std::string NewReportJsonPropertiesBase::GetPropertyText(const ReportInt& value) {
    return value ? std::to_string(*value) : std::string();
}

std::string NewReportJsonPropertiesBase::GetPropertyText(const ReportText& value) {
    return value;
}

// Only a null pointer counts as missing; an empty string passes, and so does any other name.
bool NewReportJsonPropertiesBase::CheckRequiredProperty(std::string_view name,
                                                        const std::string* value) {
    return !((name == GameNameKey || name == ModeNameKey) && value == nullptr);
}

std::string ToNewReportJsonProperties(const NewReportJsonPropertiesBase* record) {
    if (!record) return {};
    try {
        return writeRecord(*record, true);
    } catch (const std::exception& e) {
        gf::CLog::Error("上报数据类转换异常：" + std::string(e.what()));
        return {};
    }
}

}  // namespace sdk
