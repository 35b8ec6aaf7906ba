/*
 * Expands records.def into two forEach bodies per record, one mutable and one const, from the same
 * property list, so both visit the same names in the same order.
 */
#include "sdk/services/report/records.h"

namespace sdk::records {

#define P(property) visitor.visit(#property, property);
#define SDK_RECORD(record, properties)                          \
    void record::forEach(PropertyVisitor& visitor) {            \
        properties                                              \
    }                                                           \
    void record::forEach(ConstPropertyVisitor& visitor) const { \
        properties                                              \
    }
#include "sdk/services/report/records.def"
#undef SDK_RECORD
#undef P

}  // namespace sdk::records
