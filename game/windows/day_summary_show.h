// The day summary's self-playing show, worked out up front: pause, scroll to a row, pause,
// scroll to the next... The first pause is the first wait entry and the first scroll goes to
// row 1; from row 2 on, row k waits entry k and scrolls in scroll entry k - 1 (wait entry 1 is
// not used). The show ends at the last wait entry, or earlier when the scroll times or the rows
// run out.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game::MainMenu {

struct ShowStep {
    float waitSeconds = 0;
    int row = 0;
    float scrollSeconds = 0;
    bool operator==(const ShowStep&) const = default;
};

std::vector<ShowStep> PlanDayShow(const std::vector<int>& waitMs, const std::vector<int>& scrollMs,
                                  int rows);
// The row under the list's origin: |x| / rowWidth, halves to the even row.
int MarkIndex(float listX, float rowWidth);
// A spacing table for a UI root that is not 960 wide (within 1): nine entries of (w - 960) / 2.
std::optional<std::vector<float>> SummarySpacing(float rootWidth);
// "yyyy.MM.dd" of a time stamp in milliseconds since the clock's base date.
std::string SummaryDate(long long timestampMs);

}  // namespace game::MainMenu
