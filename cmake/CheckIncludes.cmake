# Keeps includes pointing downward: through the engine's rooms, and through the layers above.
#
#   cmake -DSOURCE_DIR=<the src folder> -P cmake/CheckIncludes.cmake
#
# A room is a folder src/platform/<room>/ whose CMakeLists.txt declares it with one
#
#   platform_room(<room> USES <room> ... [LIBS <targets>...])
#
# That line is the only place that says which rooms a room may use: this script reads it from
# there, so the build and the check cannot drift apart. A file in a room may include headers of
# its own room and of the rooms listed under USES, nothing else of the engine and nothing of the
# layers above it. Above the engine, each layer may include the engine and the layers below it:
# VantorInteractive (the kit), then gameplay, content, desktop. Apart from them stands the kit
# server (src/server/), a program of its own: it includes nothing of the engine or the game, and
# nothing includes it.
#
# Also refused: a source file directly in src/platform/ (it would belong to no library), a room
# folder without its platform_room line or its README.md, USES naming a room that does not
# exist, and rooms that use one another in a circle.
#
# Every problem is printed on its own line as "<file>:<line>: <what>", paths relative to the
# folder above SOURCE_DIR, so editors can jump to them; then the script fails. On success it
# prints one summary line.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}/platform")
  message(FATAL_ERROR "CheckIncludes: pass -DSOURCE_DIR=<the src folder holding platform/>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
get_filename_component(display_root "${SOURCE_DIR}" DIRECTORY)

# The layers above the engine, lowest first.
set(upper_layers VantorInteractive gameplay content desktop)
# Layers that stand alone: they use nothing of the engine or the layers above, and no one uses them.
set(separate_layers server)
set(source_pattern "\\.(h|hh|hpp|hxx|inl|ipp|c|cc|cpp|cxx)$")

set(problems "")
macro(report text)
  list(APPEND problems "${text}")
endmacro()

function(display_path out path)
  file(RELATIVE_PATH relative "${display_root}" "${path}")
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

function(source_files out folder)
  file(GLOB_RECURSE candidates LIST_DIRECTORIES false "${folder}/*")
  list(FILTER candidates INCLUDE REGEX "${source_pattern}")
  list(SORT candidates)
  set(${out} "${candidates}" PARENT_SCOPE)
endfunction()

# --- Rooms and what they use ----------------------------------------------------------------

file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/platform/*")
list(SORT entries)
set(rooms "")
set(declared_rooms "")
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(IS_DIRECTORY "${entry}")
    if(NOT name MATCHES "^\\.")
      list(APPEND rooms "${name}")
    endif()
  elseif(name MATCHES "${source_pattern}")
    display_path(shown "${entry}")
    report("${shown}:1: source file outside any room, move it into the room it belongs to")
  endif()
endforeach()

foreach(room IN LISTS rooms)
  set(room_dir "${SOURCE_DIR}/platform/${room}")
  set(uses_${room} "")
  if(NOT EXISTS "${room_dir}/README.md")
    display_path(shown "${room_dir}/README.md")
    report("${shown}:1: missing: every room opens with a README saying what it is for")
  endif()

  display_path(lists_shown "${room_dir}/CMakeLists.txt")
  if(NOT EXISTS "${room_dir}/CMakeLists.txt")
    report("${lists_shown}:1: missing: room ${room} needs one with its platform_room(${room} ...) line")
    continue()
  endif()
  # Comments go first, so a commented-out call is not taken for the real one.
  file(READ "${room_dir}/CMakeLists.txt" code)
  string(REGEX REPLACE "#[^\n]*" "" code "${code}")
  string(REGEX MATCHALL "platform_room[ \t\r\n]*\\([^)]*\\)" calls "${code}")
  list(LENGTH calls call_count)
  if(NOT call_count EQUAL 1)
    report("${lists_shown}:1: room ${room} needs exactly one platform_room(${room} ...) line, found ${call_count}")
    continue()
  endif()
  list(APPEND declared_rooms "${room}")
  string(REGEX REPLACE "^platform_room[ \t\r\n]*\\((.*)\\)$" "\\1" arguments "${calls}")
  string(STRIP "${arguments}" arguments)
  string(REGEX REPLACE "[ \t\r\n]+" ";" arguments "${arguments}")
  list(POP_FRONT arguments declared)
  if(NOT declared STREQUAL room)
    report("${lists_shown}:1: platform_room(${declared} ...) in the folder of room ${room}, the names must match")
  endif()
  # USES runs up to the next keyword (LIBS, or any other all-capitals word).
  set(in_uses FALSE)
  foreach(word IN LISTS arguments)
    if(word MATCHES "^[A-Z_]+$")
      if(word STREQUAL "USES")
        set(in_uses TRUE)
      else()
        set(in_uses FALSE)
      endif()
    elseif(in_uses AND NOT word STREQUAL room)
      list(APPEND uses_${room} "${word}")
    endif()
  endforeach()
endforeach()

foreach(room IN LISTS rooms)
  set(known "")
  foreach(used IN LISTS uses_${room})
    if(used IN_LIST rooms)
      list(APPEND known "${used}")
    else()
      display_path(shown "${SOURCE_DIR}/platform/${room}/CMakeLists.txt")
      report("${shown}:1: room ${room} uses ${used}, but there is no room ${used}")
    endif()
  endforeach()
  set(uses_${room} "${known}")
endforeach()

# What each room reaches through USES, directly or not; a room that reaches itself is in a
# circle, and the rooms could no longer be built or understood one on top of the other.
foreach(room IN LISTS rooms)
  set(reach_${room} "${uses_${room}}")
  set(pending "${uses_${room}}")
  list(LENGTH pending pending_count)
  while(pending_count GREATER 0)
    list(POP_FRONT pending next)
    foreach(further IN LISTS uses_${next})
      if(NOT further IN_LIST reach_${room})
        list(APPEND reach_${room} "${further}")
        list(APPEND pending "${further}")
      endif()
    endforeach()
    list(LENGTH pending pending_count)
  endwhile()
endforeach()
foreach(room IN LISTS rooms)
  foreach(used IN LISTS uses_${room})
    if(room IN_LIST reach_${used})
      display_path(shown "${SOURCE_DIR}/platform/${room}/CMakeLists.txt")
      report("${shown}:1: room ${room} uses ${used}, which leads back to ${room}")
    endif()
  endforeach()
endforeach()

# --- Includes -------------------------------------------------------------------------------

# Checks one file's includes. `room` is its room, or empty above the engine; `rank` is its
# layer's place in upper_layers plus one (0 for the engine), or "apart:<layer>" for a separate
# layer.
function(check_file file room rank)
  display_path(shown "${file}")
  set(apart "")
  if(rank MATCHES "^apart:(.+)$")
    set(apart "${CMAKE_MATCH_1}")
    set(who "layer ${apart}")
  elseif(NOT room STREQUAL "")
    set(who "room ${room}")
  else()
    math(EXPR index "${rank} - 1")
    list(GET upper_layers ${index} layer)
    set(who "layer ${layer}")
  endif()

  file(READ "${file}" text)
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[\"<][^\"<>;\n]*[\">]" hits "${text}")
  set(found "")
  set(line 1)
  set(rest "${text}")
  foreach(hit IN LISTS hits)
    # The line number: newlines before the hit, plus the one it starts with, if any.
    string(FIND "${rest}" "${hit}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" breaks "${before}${hit}")
    string(LENGTH "${breaks}" count)
    math(EXPR line "${line} + ${count}")
    string(LENGTH "${hit}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)

    string(REGEX REPLACE ".*include[ \t]*[\"<]([^\">]*)[\">]$" "\\1" path "${hit}")
    if(NOT apart STREQUAL "")
      set(first "")
      if(path MATCHES "^([^/]+)/")
        set(first "${CMAKE_MATCH_1}")
      endif()
      if(NOT first STREQUAL apart AND (first STREQUAL "platform" OR first IN_LIST upper_layers
                                       OR first IN_LIST separate_layers))
        list(APPEND found "${shown}:${line}: includes ${path} but ${who} uses nothing of the engine or the game")
      endif()
      continue()
    endif()
    if(path MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST separate_layers)
      list(APPEND found "${shown}:${line}: includes ${path} but ${who} does not use ${CMAKE_MATCH_1}")
    elseif(path MATCHES "^platform/([^/]+)/")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target IN_LIST rooms)
        list(APPEND found "${shown}:${line}: includes ${path} but there is no room ${target}")
      elseif(NOT room STREQUAL "" AND NOT target STREQUAL room AND NOT target IN_LIST uses_${room})
        list(APPEND found "${shown}:${line}: includes ${path} but ${who} does not use ${target}")
      endif()
    elseif(path MATCHES "^platform/[^/]+$")
      list(APPEND found "${shown}:${line}: includes ${path}, which is in no room")
    elseif(path MATCHES "^([^/]+)/")
      list(FIND upper_layers "${CMAKE_MATCH_1}" index)
      if(index GREATER_EQUAL 0 AND index GREATER_EQUAL rank)
        list(APPEND found "${shown}:${line}: includes ${path} but ${who} does not use ${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  set(file_problems "${found}" PARENT_SCOPE)
endfunction()

# A room without its platform_room line has no known USES: its own includes would all read as
# problems, so only the missing line is reported for it.
set(file_count 0)
foreach(room IN LISTS declared_rooms)
  source_files(files "${SOURCE_DIR}/platform/${room}")
  foreach(file IN LISTS files)
    check_file("${file}" "${room}" 0)
    list(APPEND problems ${file_problems})
    math(EXPR file_count "${file_count} + 1")
  endforeach()
endforeach()

set(rank 0)
set(layer_count 0)
foreach(layer IN LISTS upper_layers)
  math(EXPR rank "${rank} + 1")
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${layer}")
    continue()
  endif()
  math(EXPR layer_count "${layer_count} + 1")
  source_files(files "${SOURCE_DIR}/${layer}")
  foreach(file IN LISTS files)
    check_file("${file}" "" ${rank})
    list(APPEND problems ${file_problems})
    math(EXPR file_count "${file_count} + 1")
  endforeach()
endforeach()

set(apart_count 0)
foreach(layer IN LISTS separate_layers)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${layer}")
    continue()
  endif()
  math(EXPR apart_count "${apart_count} + 1")
  source_files(files "${SOURCE_DIR}/${layer}")
  foreach(file IN LISTS files)
    check_file("${file}" "" "apart:${layer}")
    list(APPEND problems ${file_problems})
    math(EXPR file_count "${file_count} + 1")
  endforeach()
endforeach()

list(LENGTH rooms room_count)
list(LENGTH problems problem_count)
if(problem_count GREATER 0)
  foreach(problem IN LISTS problems)
    message("${problem}")
  endforeach()
  if(problem_count EQUAL 1)
    set(problem_count "1 problem")
  else()
    set(problem_count "${problem_count} problems")
  endif()
  message(FATAL_ERROR "Include check: ${problem_count}, listed above (${file_count} files in "
                      "${room_count} rooms, ${layer_count} layers above them and ${apart_count} apart)")
endif()
message("Include check: ${file_count} files in ${room_count} rooms, ${layer_count} layers above "
        "them and ${apart_count} apart, no upward include")
