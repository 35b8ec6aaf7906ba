// Snapshots of what the engine holds in memory, taken on the button: grouped by type, or one
// kind listed object by object, largest first, with probable duplicates marked.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/debugger/debugger_window.h"

namespace game {

// One object the engine holds, as a snapshot sees it.
struct MemoryObject {
    std::string name;
    std::string type;
    std::int64_t size = 0;
};
// Every live asset and scene object ("" kind), or those of one asset kind.
std::vector<MemoryObject> LoadedObjects(const std::string& kind);

class RuntimeMemorySummaryWindow : public ScrollableDebuggerWindowBase {
public:
    struct SummaryRecord {
        std::string Name;
        int Count = 0;
        std::int64_t Size = 0;
    };
    void TakeSample();
    const std::vector<SummaryRecord>& Records() const { return records; }
    int SampleCount() const { return sampleCount; }
    std::int64_t SampleSize() const { return sampleSize; }

protected:
    void DrawWindowContent() override;

private:
    std::vector<SummaryRecord> records;
    std::optional<std::chrono::system_clock::time_point> sampleTime;
    int sampleCount = 0;
    std::int64_t sampleSize = 0;
};

// One kind of object; N is the kind's display name.
class RuntimeMemoryInformationWindow : public ScrollableDebuggerWindowBase {
public:
    static constexpr int MaxShownRows = 300;
    struct ObjectRecord {
        std::string Name;
        std::string Type;
        std::int64_t Size = 0;
        bool Highlight = false;
    };
    // A kind the engine does not have (meshes, shaders, scriptable data) says so in one line
    // instead of offering a sample that can only come back empty.
    RuntimeMemoryInformationWindow(std::string kind, std::string displayName,
                                   bool engineHasKind = true)
        : kind_(std::move(kind)), name_(std::move(displayName)), engineHasKind_(engineHasKind) {}
    bool EngineHasKind() const { return engineHasKind_; }
    void TakeSample();
    // For tests: sample a given list instead of the engine's.
    void TakeSample(std::vector<MemoryObject> objects);
    const std::vector<ObjectRecord>& Records() const { return records; }
    std::int64_t SampleSize() const { return sampleSize; }
    std::int64_t DuplicateSampleSize() const { return duplicateSampleSize; }
    int DuplicateSampleCount() const { return duplicateSampleCount; }

protected:
    void DrawWindowContent() override;

private:
    std::string kind_, name_;
    bool engineHasKind_ = true;
    std::vector<ObjectRecord> records;
    std::optional<std::chrono::system_clock::time_point> sampleTime;
    std::int64_t sampleSize = 0;
    std::int64_t duplicateSampleSize = 0;
    int duplicateSampleCount = 0;
};

}  // namespace game
