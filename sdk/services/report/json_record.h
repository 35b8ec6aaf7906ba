// JSON event records: an event id (the record's class name) and a flat bag of optional
// properties that travel to the native analytics SDK as one JSON object.
//
//   auto rec = std::make_shared<sdk::records::gaming>();
//   rec->game_name = "G";
//   rec->_duration = 30;
//   rec->ToJson();   // {"_duration":30,"game_name":"G"}
//
// Members come in the record's declared order, then game_name; unset integers and empty texts
// are left out; a record with nothing set gives "" (not "{}"). Integers are bare numbers,
// texts are JSON strings, escaped as JSON requires. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The two kinds of record property.
using ReportInt = std::optional<int>;
using ReportText = std::string;

// Walks the properties of a record in wire order (game_name excluded).
class PropertyVisitor {
public:
    virtual ~PropertyVisitor() = default;
    virtual void visit(std::string_view name, ReportInt& value) = 0;
    virtual void visit(std::string_view name, ReportText& value) = 0;
};
class ConstPropertyVisitor {
public:
    virtual ~ConstPropertyVisitor() = default;
    virtual void visit(std::string_view name, const ReportInt& value) = 0;
    virtual void visit(std::string_view name, const ReportText& value) = 0;
};

class NewReportJsonProperties {
public:
    virtual ~NewReportJsonProperties() = default;
    std::string game_name;

    // Empties every property but game_name.
    virtual void ClearProperties() = 0;
    virtual std::string GetEventKey() const = 0;
    virtual std::string ToJson() const = 0;
};

class NewReportJsonPropertiesBase : public NewReportJsonProperties {
public:
    static constexpr std::string_view GameNameKey = "game_name";
    static constexpr std::string_view ModeNameKey = "mode_name";

    void ClearProperties() override;
    std::string ToJson() const override;

    virtual void forEach(PropertyVisitor& visitor) = 0;
    virtual void forEach(ConstPropertyVisitor& visitor) const = 0;

    // The text a property's value is written with: "" for an unset integer or empty text.
    static std::string GetPropertyText(const ReportInt& value);
    static std::string GetPropertyText(const ReportText& value);
    // False when a required name (game_name, mode_name) has no value.
    static bool CheckRequiredProperty(std::string_view name, const std::string* value);
};

// Every property with a value, each written as a JSON string (numbers included); "" for none.
std::string ToNewReportJsonProperties(const NewReportJsonPropertiesBase* record);

}  // namespace sdk
