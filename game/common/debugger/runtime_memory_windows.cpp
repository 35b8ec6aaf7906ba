/*
 * Collects the name, type and size of live assets and scene objects into a flat list, then turns
 * it into sorted records for two debugger windows. One window groups by type, the other lists the
 * objects of one kind and marks repeats. Sampling happens on the button or a direct TakeSample
 * call, and drawing reads the stored records, so the figures stay as they were until the next
 * sample. An unset sampleTime means no sample has been taken yet.
 */
#include "game/common/debugger/runtime_memory_windows.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/assets/live_assets.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/world.h"

namespace game {

namespace gui = eng::gui;

namespace {

// Gives local time; localtime_r fills the caller's own tm, so no shared static buffer is involved.
std::string TimeText(std::chrono::system_clock::time_point t) {
    const std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
}

// Walks depth first, parent before children. Each size is sizeof(eng::Object) alone, so memory the
// object points to is not counted.
void AddObjects(eng::Object& o, std::vector<MemoryObject>& out) {
    out.push_back({o.name(), "GameObject", static_cast<std::int64_t>(sizeof(eng::Object))});
    for (auto& child : o.children()) AddObjects(*child, out);
}

}  // namespace

std::vector<MemoryObject> LoadedObjects(const std::string& kind) {
    std::vector<MemoryObject> out;
    for (auto& e : eng::live::list(kind)) out.push_back({e.name, e.type, e.size});
    // Scene objects join only the unfiltered list, and the world is walked only when there is a
    // current player.
    if (kind.empty() && eng::Player::hasCurrent())
        eng::world().forEachRoot([&](eng::Object& root) { AddObjects(root, out); });
    return out;
}

void RuntimeMemorySummaryWindow::TakeSample() {
    records.clear();
    sampleTime = std::chrono::system_clock::now();
    sampleCount = 0;
    sampleSize = 0;
    for (auto& o : LoadedObjects("")) {
        ++sampleCount;
        sampleSize += o.size;
        auto it = std::find_if(records.begin(), records.end(),
                               [&](const SummaryRecord& r) { return r.Name == o.type; });
        if (it == records.end()) {
            records.push_back({o.type, 0, 0});
            // push_back may reallocate and leave the old iterator dangling, so it is taken again.
            it = records.end() - 1;
        }
        ++it->Count;
        it->Size += o.size;
    }
    std::sort(records.begin(), records.end(), [](const SummaryRecord& a, const SummaryRecord& b) {
        // Largest total first; equal sizes put the smaller count first, then the name decides, so
        // the result does not depend on the order the objects came in.
        if (a.Size != b.Size) return a.Size > b.Size;
        if (a.Count != b.Count) return a.Count < b.Count;
        return a.Name < b.Name;
    });
}

void RuntimeMemorySummaryWindow::DrawWindowContent() {
    BeginSection("<b>Runtime Memory Summary</b>");
    if (gui::button("Take Sample", nullptr, {.height = 30})) TakeSample();
    if (!sampleTime) {
        gui::label("<b>Please take sample first.</b>");
    } else {
        gui::label(fmt::format("<b>{} Objects ({}) obtained at {}.</b>", sampleCount,
                               FormatByteSize(sampleSize), TimeText(*sampleTime)));
        gui::beginHorizontal();
        gui::label("<b>Type</b>");
        gui::label("<b>Count</b>", nullptr, {.width = 120});
        gui::label("<b>Size</b>", nullptr, {.width = 120});
        gui::endHorizontal();
        for (auto& r : records) {
            gui::beginHorizontal();
            gui::label(r.Name);
            gui::label(std::to_string(r.Count), nullptr, {.width = 120});
            gui::label(FormatByteSize(r.Size), nullptr, {.width = 120});
            gui::endHorizontal();
        }
    }
    EndSection();
}

void RuntimeMemoryInformationWindow::TakeSample() {
    TakeSample(LoadedObjects(kind_));
}

void RuntimeMemoryInformationWindow::TakeSample(std::vector<MemoryObject> objects) {
    sampleTime = std::chrono::system_clock::now();
    sampleSize = duplicateSampleSize = 0;
    duplicateSampleCount = 0;
    records.clear();
    for (auto& o : objects) {
        sampleSize += o.size;
        // The list was taken by value, so its strings can be moved out; size is a plain integer
        // and is still readable afterwards.
        records.push_back({std::move(o.name), std::move(o.type), o.size, false});
    }
    // The duplicate pass below depends on this order: records equal in size, type and name end up
    // next to each other.
    std::sort(records.begin(), records.end(), [](const ObjectRecord& a, const ObjectRecord& b) {
        if (a.Size != b.Size) return a.Size > b.Size;
        if (a.Type != b.Type) return a.Type < b.Type;
        return a.Name < b.Name;
    });
    // Compares each record with the one before, so the first of a run stays unmarked: three equal
    // 100-byte records give a count of 2 and 200 bytes.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto &r = records[i], &p = records[i - 1];
        if (r.Name == p.Name && r.Type == p.Type && r.Size == p.Size) {
            records[i].Highlight = true;
            duplicateSampleSize += r.Size;
            ++duplicateSampleCount;
        }
    }
}

void RuntimeMemoryInformationWindow::DrawWindowContent() {
    BeginSection(fmt::format("<b>{} Runtime Memory Information</b>", name_));
    // Each early return closes the section itself, since BeginSection has already run.
    if (!engineHasKind_) {
        gui::label(fmt::format("<b>The engine has no {} objects to sample.</b>", name_));
        EndSection();
        return;
    }
    if (gui::button(fmt::format("Take Sample for {}", name_), nullptr, {.height = 30}))
        TakeSample();
    // Checked after the button, so a press shows its result in the same pass.
    if (!sampleTime) {
        gui::label(fmt::format("<b>Please take sample for {} first.</b>", name_));
        EndSection();
        return;
    }
    const std::string when = TimeText(*sampleTime);
    if (duplicateSampleCount <= 0)
        gui::label(fmt::format("<b>{} {}s ({}) obtained at {}.</b>", records.size(), name_,
                               FormatByteSize(sampleSize), when));
    else
        gui::label(
            fmt::format("<b>{} {}s ({}) obtained at {}, while {} {}s ({}) might be duplicated.</b>",
                        records.size(), name_, FormatByteSize(sampleSize), when,
                        duplicateSampleCount, name_, FormatByteSize(duplicateSampleSize)));
    if (!records.empty()) {
        gui::beginHorizontal();
        gui::label(fmt::format("<b>{} Name</b>", name_));
        gui::label("<b>Type</b>", nullptr, {.width = 240});
        gui::label("<b>Size</b>", nullptr, {.width = 80});
        gui::endHorizontal();
        // Only the rows are capped: with 1000 records the 300 largest are drawn, while the line
        // above still counts 1000.
        const std::size_t shown = std::min<std::size_t>(records.size(), MaxShownRows);
        for (std::size_t i = 0; i < shown; ++i) {
            const auto& r = records[i];
            auto cell = [&](const std::string& t) {
                return r.Highlight ? fmt::format("<color=yellow>{}</color>", t) : t;
            };
            gui::beginHorizontal();
            gui::label(cell(r.Name));
            gui::label(cell(r.Type), nullptr, {.width = 240});
            gui::label(cell(FormatByteSize(r.Size)), nullptr, {.width = 80});
            gui::endHorizontal();
        }
    }
    EndSection();
}

}  // namespace game
