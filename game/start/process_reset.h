// What a new process start would find: nothing of an earlier start in this process. For the
// benches and tests that start the game more than once in one process.
#pragma once

namespace game {

void ResetProcessForNextStart();

}  // namespace game
