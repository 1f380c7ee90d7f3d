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

# qv_asset_step(TARGET STAMP file COMMENT text COMMAND cmd... DEPENDS dep... FOR target...)
# One build-time step of an asset tool: COMMAND writes the files and the
# stamp; TARGET (part of ALL) builds it and each FOR target depends on it.
function(qv_asset_step target)
  cmake_parse_arguments(A "" "STAMP;COMMENT" "COMMAND;DEPENDS;FOR" ${ARGN})
  add_custom_command(OUTPUT ${A_STAMP} COMMAND ${A_COMMAND} DEPENDS ${A_DEPENDS} COMMENT "${A_COMMENT}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${A_STAMP})
  foreach(t ${A_FOR})
    add_dependencies(${t} ${target})
  endforeach()
endfunction()
