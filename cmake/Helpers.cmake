# qv_add_library(NAME [DIRS dir...] [EXCLUDE_DIRS dir...] [FILES file...] [EXCLUDE file...])
# A static library of every C/C++ source under the DIRS and of the FILES
# (both relative to the current source folder), less those under the
# EXCLUDE_DIRS and the EXCLUDE files. New files are picked up at the next
# build (CONFIGURE_DEPENDS). Include roots and links are the caller's.
function(qv_add_library name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE_DIRS;FILES;EXCLUDE" ${ARGN})
  set(srcs "")
  foreach(d ${L_DIRS})
    get_filename_component(dir ${d} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND srcs ${found})
  endforeach()
  qv_absolute_sources(files ${L_FILES})
  list(APPEND srcs ${files})
  foreach(d ${L_EXCLUDE_DIRS})
    get_filename_component(dir ${d} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(kept "")
    foreach(src ${srcs})
      string(FIND "${src}" "${dir}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${src})
      endif()
    endforeach()
    set(srcs ${kept})
  endforeach()
  qv_absolute_sources(excluded ${L_EXCLUDE})
  if(excluded)
    list(REMOVE_ITEM srcs ${excluded})
  endif()
  list(REMOVE_DUPLICATES srcs)
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// no sources yet\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
endfunction()

# qv_link_all(TARGET): links every library of the client whole (qv_all), as
# libquorvel.so holds them: the weak default handlers give way to the
# features' own and every export is there. For the shared library itself and
# the programs that stand in for it (tests, benchmarks, fuzz targets, shot tools).
function(qv_link_all target)
  target_link_libraries(${target} PRIVATE qv_all)
  string(REPLACE ";" "," libs "${QV_ALL_LIBRARIES}")
  # The libraries also come in through the links between them: whole there too.
  set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${libs}")
endfunction()

# qv_add_tool(NAME SOURCES src... [LINK lib...])
# A program that runs on the build machine: the asset builders and dumps,
# the test server. A native build makes it in ${PROJECT_BINARY_DIR}/bin. A
# cross build does not build it again, whose programs would not run here:
# NAME stands for the program of the native build at QV_HOST_BUILD, linked
# into this build's bin/ so that the asset steps and the tests find it where
# they would. The native build's target qv_host_tools makes them all.
function(qv_add_tool name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  set(program ${PROJECT_BINARY_DIR}/bin/${name})
  if(CMAKE_CROSSCOMPILING)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    file(CREATE_LINK ${QV_HOST_BUILD}/bin/${name} ${program} SYMBOLIC)
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${program})
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  set_property(GLOBAL APPEND PROPERTY QV_TOOLS ${name})
endfunction()

# qv_emulated(TARGET): in a cross build, a script that starts the program of
# TARGET under the emulator (${PROJECT_BINARY_DIR}/emulated/TARGET), and CTest
# runs the target through it. The script is the program's argv[0] there, so a
# program that starts itself anew (GoogleTest's threadsafe death tests) or a
# test that starts it comes back through the emulator: without binfmt the
# build machine cannot run an arm64 program by its own path.
function(qv_emulated target)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  set(script ${PROJECT_BINARY_DIR}/emulated/${target})
  get_target_property(done ${target} QV_EMULATOR_SCRIPT)
  if(done)
    return()
  endif()
  set_target_properties(${target} PROPERTIES QV_EMULATOR_SCRIPT ${script})
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
  file(GENERATE OUTPUT ${script}
    CONTENT "#!/bin/sh\nexec \"${emulator}\" -0 \"$0\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR};-0;${script}")
endfunction()

# qv_program(VAR TARGET): the command that starts the program of TARGET on the
# build machine: the program itself, or its emulator script in a cross build.
function(qv_program var target)
  if(CMAKE_CROSSCOMPILING)
    qv_emulated(${target})
    set(${var} ${PROJECT_BINARY_DIR}/emulated/${target} PARENT_SCOPE)
  else()
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()

# qv_paths(TARGET NAME VALUE ...): paths a test or bench program reads (folders of
# this source tree and build, tools), as macros NAME that hold a const char*. The
# values stay out of the compile lines, so the program's objects are alike in every
# clone and come from the compiler cache: a generated header, included ahead of each
# source, declares them; one small generated source of the program holds them.
# VALUE may be a generator expression.
function(qv_paths target)
  get_property(count TARGET ${target} PROPERTY QV_PATHS_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY QV_PATHS_COUNT ${count})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/paths/${target}_${count})
  set(header "// Generated: paths of this build, held in ${target}_${count}.cpp.\n#pragma once\n")
  set(source "// Generated: paths of this build.\n")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args name value)
    string(APPEND header "extern const char* const qvPath_${name};\n#define ${name} qvPath_${name}\n")
    string(APPEND source "extern const char* const qvPath_${name} = \"${value}\";\n")
  endwhile()
  file(GENERATE OUTPUT ${base}.h CONTENT "${header}")
  file(GENERATE OUTPUT ${base}.cpp CONTENT "${source}")
  target_sources(${target} PRIVATE ${base}.cpp)
  # A precompiled header must come first: a target that has one takes the
  # header in it.
  get_property(pch TARGET ${target} PROPERTY PRECOMPILE_HEADERS SET)
  if(pch)
    target_precompile_headers(${target} PRIVATE ${base}.h)
  else()
    target_compile_options(${target} PRIVATE "SHELL:-include ${base}.h")
  endif()
endfunction()

# qv_add_skipped_test(NAME REASON): a test that cannot run in this build
# (a sanitizer build, say); CTest lists it as skipped with the reason.
function(qv_add_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "SKIPPED: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED: ")
endfunction()

# qv_absolute_sources(OUT src...): the sources as absolute paths, relative
# ones taken from the current source folder.
function(qv_absolute_sources out)
  set(list "")
  foreach(s ${ARGN})
    get_filename_component(abs ${s} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND list ${abs})
  endforeach()
  set(${out} ${list} PARENT_SCOPE)
endfunction()

# qv_assets(NAME TARGET target COMMENT text SOURCES src... [OUTPUT_DIR dir]
#           [DEPENDS dep...] [FOR target...] COMMAND word...)
# The one shape of the asset steps, which the builders' functions (tables,
# layouts, atlases, fonts, quests, sprites and maps) fill with their tool:
# the SOURCES (relative to the current folder) are built at build time into
# a resource root, by default ${PROJECT_BINARY_DIR}/fixtures/NAME. In
# COMMAND, @OUT@ stands for that root, @STAMP@ for the stamp file the step
# leaves, @SOURCES@ for the sources (absolute), and THEN starts another
# command. TARGET (part of ALL) runs the step again when a source or a
# DEPENDS item changed (a tool target: when it was linked again); each FOR
# target depends on it.
function(qv_assets name)
  cmake_parse_arguments(A "" "TARGET;COMMENT;OUTPUT_DIR" "SOURCES;DEPENDS;FOR;COMMAND" ${ARGN})
  if(NOT A_SOURCES)
    message(FATAL_ERROR "${A_TARGET}: no SOURCES")
  endif()
  if(NOT A_OUTPUT_DIR)
    set(A_OUTPUT_DIR ${PROJECT_BINARY_DIR}/fixtures/${name})
  endif()
  qv_absolute_sources(srcs ${A_SOURCES})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${A_TARGET}.stamp)
  set(commands COMMAND)
  foreach(word ${A_COMMAND})
    if(word STREQUAL "THEN")
      list(APPEND commands COMMAND)
    elseif(word STREQUAL "@SOURCES@")
      list(APPEND commands ${srcs})
    else()
      string(REPLACE "@OUT@" "${A_OUTPUT_DIR}" word "${word}")
      string(REPLACE "@STAMP@" "${stamp}" word "${word}")
      list(APPEND commands "${word}")
    endif()
  endforeach()
  add_custom_command(OUTPUT ${stamp} ${commands} DEPENDS ${srcs} ${A_DEPENDS} COMMENT "${A_COMMENT}" VERBATIM)
  add_custom_target(${A_TARGET} ALL DEPENDS ${stamp})
  # The steps of the sample resource set (`make run`'s), which qv_run_resources gathers.
  if(A_OUTPUT_DIR STREQUAL "${PROJECT_BINARY_DIR}/run/resources")
    set_property(GLOBAL APPEND PROPERTY QV_RUN_RESOURCE_TARGETS ${A_TARGET})
  endif()
  foreach(t ${A_FOR})
    add_dependencies(${t} ${A_TARGET})
  endforeach()
endfunction()
