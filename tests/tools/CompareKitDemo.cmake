# Makes the kit server's demo data afresh into WORK_DIR with TOOL and compares every file with
# COMMITTED byte for byte, both ways: a file the tool stops making, or starts making without it
# being committed, fails too. The videos are compared byte for byte as well: the encoders run
# with one thread, a fixed key-frame interval and their bit-exact flags, which makes them
# repeat themselves exactly on one machine (another machine's libx264 or libvpx build may not
# agree; then run make_kit_demo there and look at what changed before committing).
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${TOOL}" "${WORK_DIR}" RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "make_kit_demo failed: ${made}")
endif()
file(GLOB_RECURSE fresh RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
file(GLOB_RECURSE committed RELATIVE "${COMMITTED}" "${COMMITTED}/*")
list(SORT fresh)
list(SORT committed)
if(NOT fresh STREQUAL committed)
  message(FATAL_ERROR "demo files differ:\n  made: ${fresh}\n  committed: ${committed}")
endif()
foreach(name IN LISTS fresh)
  file(SHA256 "${WORK_DIR}/${name}" made_hash)
  file(SHA256 "${COMMITTED}/${name}" committed_hash)
  if(NOT made_hash STREQUAL committed_hash)
    message(FATAL_ERROR "${name} is not what make_kit_demo makes: run it and commit the result")
  endif()
endforeach()
list(LENGTH fresh count)
message(STATUS "${count} demo files match what make_kit_demo makes")
