# Lays one fixture tree out in WORK_DIR (the clean base, with a case's files copied over it)
# and runs the include check on it, so each case holds only the files that make its fault.
#
#   cmake -DCHECKER=<CheckIncludes.cmake> -DCASE=<folder under cases/, or "clean">
#         -DWORK_DIR=<scratch folder> -P RunCheck.cmake

set(fixture "${CMAKE_CURRENT_LIST_DIR}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${fixture}/base/src" DESTINATION "${WORK_DIR}")
if(NOT CASE STREQUAL "clean")
  if(NOT IS_DIRECTORY "${fixture}/cases/${CASE}/src")
    message(FATAL_ERROR "RunCheck: no fixture case ${fixture}/cases/${CASE}/src")
  endif()
  # One file at a time: file(COPY) skips a file whose copy has the same timestamp, which a
  # case's replacement of a base file may well have.
  file(GLOB_RECURSE files RELATIVE "${fixture}/cases/${CASE}" "${fixture}/cases/${CASE}/src/*")
  foreach(file IN LISTS files)
    get_filename_component(folder "${WORK_DIR}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${fixture}/cases/${CASE}/${file}" "${WORK_DIR}/${file}")
  endforeach()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK_DIR}/src" -P "${CHECKER}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The include check failed (exit code ${result}).")
endif()
message("The include check passed.")
