// The event record classes, one per JSON event, declared from records.def. Each class's name is
// its event id; each member is an optional integer or a text, by the property's kind.
//
//   sdk::records::game_start rec;
//   rec.mode_level = 12;
//   rec.mode_name = "MainLevelModel";
#pragma once

#include <string>
#include <string_view>

#include "sdk/services/report/json_record.h"

namespace sdk {

// One type alias per property name, giving its kind; the record members use them.
namespace property_kind {
#define SDK_INT_PROPERTY(name) using name = ReportInt;
#define SDK_TEXT_PROPERTY(name) using name = ReportText;
#include "sdk/services/report/record_properties.def"
#undef SDK_INT_PROPERTY
#undef SDK_TEXT_PROPERTY
}  // namespace property_kind

namespace records {

#define P(property) property_kind::property property;
#define SDK_RECORD(record, properties)                                                        \
    class record final : public NewReportJsonPropertiesBase {                                 \
    public:                                                                                   \
        static constexpr std::string_view EventKey = #record;                                 \
        properties std::string GetEventKey() const override { return std::string(EventKey); } \
        void forEach(PropertyVisitor& visitor) override;                                      \
        void forEach(ConstPropertyVisitor& visitor) const override;                           \
    };
#include "sdk/services/report/records.def"
#undef SDK_RECORD
#undef P

}  // namespace records
}  // namespace sdk
