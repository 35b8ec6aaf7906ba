// The assets alive in the process, by kind, with an estimate of the memory each holds: what
// the debugger's memory windows list. Loaders note what they make; entries go when the last
// owner lets an asset go.
//
//   eng::live::note(texture);                         // any thread
//   for (auto& e : eng::live::list("texture")) ...    // name, type, size in bytes
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace eng::live {

struct Entry {
    std::string name;
    std::string type;  // the short name of the asset's class
    std::string kind;
    std::int64_t size = 0;
};

void note(const std::shared_ptr<Asset>& asset);
// Every live asset, or those of one kind, in the order they were noted.
std::vector<Entry> list(std::string_view kind = {});
// Bytes held: pixels (and their GPU copy once uploaded), encoded sound, font and text bytes.
std::int64_t sizeOf(const Asset& asset);
std::string typeOf(const Asset& asset);

}  // namespace eng::live
