/*
 * Turns the text of a bundle list into entries and back into text. Parsing reads the header first,
 * because its resource version is the default version of the entries, then checks line after line
 * and passes each accepted entry to add. Entries stay in a vector in insertion order, while a map
 * from name to position serves find; add is the one place that changes both, so they stay in step.
 * A malformed list yields nullopt with a message, not a partial list.
 */
#include "engine/assets/bundle_list.h"

#include <cctype>
#include <charconv>

namespace eng {

namespace {

// The pieces are views into text, which must outlive them. There is at least one piece, even for
// empty text, so taking the first is valid; "a||b" gives "a", "" and "b".
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(sep, start);
        out.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Decimal with an optional sign and surrounding white space.
template <class T>
bool number(std::string_view text, T& out) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole text: "12x" stops at the x and fails, as does a value too
    // large for T.
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::optional<BundleList> BundleList::parse(std::string_view text, std::string& error) {
    BundleList list;
    auto lines = split(text, '\n');
    auto header = split(lines.front(), '|');
    if (header.size() < 2) {
        error =
            "bundle list header needs at least two fields: '" + std::string(lines.front()) + "'";
        return std::nullopt;
    }
    if (!number(header[0], list.resourceVersion)) {
        error = "bundle list header: resource version is not a number: '" + std::string(header[0]) +
                "'";
        return std::nullopt;
    }
    list.resourceVersionData = std::string(header[1]);
    if (header.size() >= 3) list.headerNote = std::string(header[2]);
    if (header.size() >= 4) {
        list.enciphered = true;
        list.seed = std::string(header[3]);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto fields = split(lines[i], '|');
        // This also passes over the empty piece that follows the final line feed.
        if (fields.size() < 4) continue;
        BundleListEntry e{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), 0,
                          list.resourceVersion};
        auto where = [&] {
            return "bundle list line " + std::to_string(i + 1) + " ('" + e.name + "')";
        };
        if (!number(fields[3], e.size)) {
            error = where() + ": size is not a number: '" + std::string(fields[3]) + "'";
            return std::nullopt;
        }
        if (fields.size() == 5 && !number(fields[4], e.version)) {
            error = where() + ": version is not a number: '" + std::string(fields[4]) + "'";
            return std::nullopt;
        }
        // Checked before add, which would replace the earlier entry without an error.
        if (list.find(e.name)) {
            error = where() + ": the bundle is listed twice";
            return std::nullopt;
        }
        list.add(std::move(e));
    }
    return list;
}

std::string BundleList::format() const {
    std::string out = std::to_string(resourceVersion) + "|" + resourceVersionData;
    // The note is written even when empty, so that the seed stays in the fourth field, where parse
    // looks for it.
    if (enciphered) out += "|" + headerNote + "|" + seed;
    out += "\n";
    for (auto& e : entries_)
        out += e.name + "|" + e.fileName + "|" + e.md5 + "|" + std::to_string(e.size) + "|" +
               std::to_string(e.version) + "\n";
    return out;
}

void BundleList::add(BundleListEntry entry) {
    auto it = byName_.find(entry.name);
    if (it != byName_.end()) {
        // A replaced entry keeps its position, so the stored indexes remain right.
        entries_[it->second] = std::move(entry);
        return;
    }
    // Must come before the push: the size is then the new entry's index, and the name has not yet
    // been moved away.
    byName_.emplace(entry.name, entries_.size());
    entries_.push_back(std::move(entry));
}

// The pointer leads into the vector, so a later add can invalidate it.
const BundleListEntry* BundleList::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

}  // namespace eng
