// The bundle list of a content build ("ABFiles.txt"): every bundle the game may open, with the
// file that holds it, its MD5, size and version. Text, LF-separated lines, "|"-separated fields.
//
//   line 1:  ResourceVersion|ResourceVersionData[|anything|RandomSeed]
//            a fourth field means the bundles are enciphered and is the seed of "data/" bundles
//   others:  Name|FileName|MD5|Size[|Version]
//            a version is read only from a line of exactly five fields (else the header's);
//            lines of fewer than four fields are skipped, fields after the fourth of a longer
//            line are ignored
//
//   std::string error;
//   auto list = eng::BundleList::parse(text, error);   // nullopt + error on a malformed list
//   if (auto* e = list->find("data/config.bundle")) open(root / e->fileName);
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct BundleListEntry {
    std::string name;      // the name requests use
    std::string fileName;  // the file on the device, relative to the list's folder
    std::string md5;       // 32 lower-case hex digits
    std::uint64_t size = 0;
    int version = 0;
};

class BundleList {
public:
    int resourceVersion = 0;
    std::string resourceVersionData;
    std::string headerNote;  // the third header field; readers ignore it
    bool enciphered = false;
    std::string seed;  // meaningful only when enciphered

    // Reading fails on a header of fewer than two fields, a malformed number or a repeated name.
    static std::optional<BundleList> parse(std::string_view text, std::string& error);
    // Header of four fields when enciphered, else two; five-field lines.
    std::string format() const;

    void add(BundleListEntry entry);
    const BundleListEntry* find(std::string_view name) const;
    // In insertion (file) order.
    const std::vector<BundleListEntry>& entries() const { return entries_; }

private:
    std::vector<BundleListEntry> entries_;
    std::map<std::string, std::size_t, std::less<>> byName_;
};

}  // namespace eng
