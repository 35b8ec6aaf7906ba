// The assets alive in the process, by kind, with an estimate of the memory each holds: what
// the debugger's memory windows list. Loaders note what they make; entries go when the last
// owner lets an asset go.
//
//   eng::live::note(texture);                         // any thread
//   for (auto& e : eng::live::list("texture")) ...    // name, type, size in bytes
#pragma once

#include <cstdint>
#include <functional>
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

// Memory a service holds outside the asset kinds (a GUI's glyph atlas), listed under a kind and
// type of its own; its size is read each time it is listed, on the lister's thread.
class Measured : public Asset {
public:
    Measured(std::string name, std::string kind, std::string type,
             std::function<std::int64_t()> bytes)
        : kind_(std::move(kind)), type_(std::move(type)), bytes_(std::move(bytes)) {
        this->name = std::move(name);
    }
    std::string_view kind() const override { return kind_; }
    const std::string& type() const { return type_; }
    std::int64_t bytes() const { return bytes_ ? bytes_() : 0; }

private:
    std::string kind_, type_;
    std::function<std::int64_t()> bytes_;
};

void note(const std::shared_ptr<Asset>& asset);
// Every live asset, or those of one kind, in the order they were noted.
std::vector<Entry> list(std::string_view kind = {});
// Bytes held: pixels (and their GPU copy once uploaded), encoded sound, font and text bytes.
std::int64_t sizeOf(const Asset& asset);
std::string typeOf(const Asset& asset);

}  // namespace eng::live
