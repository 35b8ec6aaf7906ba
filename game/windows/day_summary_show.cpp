/*
 * Does the day summary's sums apart from any window: the timed scroll plan, the marked row, the
 * spacing table and the date text. The functions keep no state and do not call one another.
 */
#include "game/windows/day_summary_show.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "framework/media/time/time_helper.h"

namespace game::MainMenu {

std::vector<ShowStep> PlanDayShow(const std::vector<int>& waitMs, const std::vector<int>& scrollMs,
                                  int rows) {
    std::vector<ShowStep> steps;
    // Adds one step, or returns false when the row or its scroll time does not exist. Waits {500,
    // 900, 700}, scrolls {300, 400} and 3 rows give {0.5 s, row 1, 0.3 s} and {0.7 s, row 2, 0.4
    // s}.
    auto add = [&](std::size_t wait, int row) {
        std::size_t scroll = std::size_t(row - 1);
        if (row >= rows || scroll >= scrollMs.size()) return false;
        steps.push_back({float(waitMs[wait]) / 1000.0f, row, float(scrollMs[scroll]) / 1000.0f});
        return true;
    };
    if (waitMs.empty() || !add(0, 1)) return steps;
    for (std::size_t k = 2; k < waitMs.size(); ++k)
        if (!add(k, int(k))) break;
    return steps;
}

int MarkIndex(float listX, float rowWidth) {
    // Written as a negated test so that a NaN width also gives 0, as zero and negative widths do.
    if (!(rowWidth > 0)) return 0;
    // With rows 100 wide, x = -250 gives 2 and x = -350 gives 4.
    return int(std::nearbyint(std::fabs(listX) / rowWidth));
}

std::optional<std::vector<float>> SummarySpacing(float rootWidth) {
    // A width of 1160 gives entries of 100, and 900 gives -30; 960.5 counts as 960 and gives no
    // table.
    if (std::fabs(rootWidth - 960.0f) <= 1.0f) return std::nullopt;
    return std::vector<float>(9, (rootWidth - 960.0f) / 2.0f);
}

std::string SummaryDate(long long timestampMs) {
    auto t = gf::TimeHelper::ToDateTime(std::int64_t(timestampMs));
    std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(t)};
    return fmt::format("{:04}.{:02}.{:02}", int(ymd.year()), unsigned(ymd.month()),
                       unsigned(ymd.day()));
}

}  // namespace game::MainMenu
