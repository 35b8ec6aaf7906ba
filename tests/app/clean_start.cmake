# Runs the game headless on a fresh data folder and fails on a non-zero exit, a warning or error
# line in its log, or a missing screenshot of the last frame.
file(REMOVE_RECURSE "${DIR}")
file(REMOVE "${SHOT}")
execute_process(COMMAND "${GAME}" --headless --frames 600 --data-dir "${DIR}" --screenshot "${SHOT}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}")
endif()
file(STRINGS "${DIR}/Player.log" bad REGEX "^\\[(Warning|Error|Exception|Assert)\\]")
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "the game's log has warnings or errors:\n${bad}")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot of the last frame at ${SHOT}")
endif()
file(REMOVE_RECURSE "${DIR}")
message(STATUS "clean start, last frame at ${SHOT}")
