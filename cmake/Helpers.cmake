# qv_add_library(NAME DIR): a static library of every C/C++ source under DIR.
# New files are picked up at the next build (CONFIGURE_DEPENDS).
function(qv_add_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// no sources yet\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src ${QV_GEN_DIR})
  target_link_libraries(${name} PUBLIC qv_deps)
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
