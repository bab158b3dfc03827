# Runs a generator of committed files (TOOL) into WORK_DIR and compares what it makes with
# COMMITTED byte for byte, both ways: a file the tool stops making, or starts making without it
# being committed, fails too. PATTERN (default "*") picks the files compared.
#
# The kit server's demo videos are compared byte for byte as well: make_kit_demo runs the
# encoders with one thread, a fixed key-frame interval and their bit-exact flags, which makes
# them repeat themselves exactly on one machine (another machine's libx264 or libvpx build may
# not agree; then run the tool there and look at what changed before committing).
if(NOT DEFINED PATTERN)
  set(PATTERN "*")
endif()
get_filename_component(tool_name "${TOOL}" NAME)
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${TOOL}" "${WORK_DIR}" RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "${tool_name} failed: ${made}")
endif()
file(GLOB_RECURSE fresh RELATIVE "${WORK_DIR}" "${WORK_DIR}/${PATTERN}")
file(GLOB_RECURSE committed RELATIVE "${COMMITTED}" "${COMMITTED}/${PATTERN}")
list(SORT fresh)
list(SORT committed)
if(NOT fresh STREQUAL committed)
  message(FATAL_ERROR "files differ:\n  made: ${fresh}\n  committed: ${committed}")
endif()
foreach(name IN LISTS fresh)
  file(SHA256 "${WORK_DIR}/${name}" made_hash)
  file(SHA256 "${COMMITTED}/${name}" committed_hash)
  if(NOT made_hash STREQUAL committed_hash)
    message(FATAL_ERROR "${name} is not what ${tool_name} makes: run it and commit the result")
  endif()
endforeach()
list(LENGTH fresh count)
message(STATUS "${count} files match what ${tool_name} makes")
