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

# qv_skip_under_asan(REASON text NAMES test...): for tests that cannot run in
# an AddressSanitizer build. There (QV_ASAN) each name is registered as a test
# that prints the reason and ends as skipped; elsewhere it does nothing, and
# the caller registers the real tests.
function(qv_skip_under_asan)
  cmake_parse_arguments(S "" "REASON" "NAMES" ${ARGN})
  if(NOT QV_ASAN)
    return()
  endif()
  if(NOT S_REASON OR NOT S_NAMES)
    message(FATAL_ERROR "qv_skip_under_asan: REASON and NAMES are needed")
  endif()
  foreach(n ${S_NAMES})
    add_test(NAME ${n} COMMAND ${CMAKE_COMMAND} -E echo "skipped under AddressSanitizer: ${S_REASON}")
    set_tests_properties(${n} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped under AddressSanitizer")
  endforeach()
endfunction()
