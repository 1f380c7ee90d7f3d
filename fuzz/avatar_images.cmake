# Seeds: a PNG, a TIFF, a baseline and a progressive JPEG, written at build time by the
# picture converter's "avatars" command (the fuzz build has no tools of its own).
add_executable(avatar_seed_writer ${PROJECT_SOURCE_DIR}/tools/imgtool/imgtool.cpp
  ${PROJECT_SOURCE_DIR}/tools/imgtool/PictureSamples.cpp)
target_include_directories(avatar_seed_writer PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(avatar_seed_writer PRIVATE qv_engine)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/seeds_${name})
add_custom_command(OUTPUT ${dir}/progressive.jpg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:avatar_seed_writer> avatars ${dir}
  DEPENDS avatar_seed_writer
  COMMENT "Seeds of fuzz_${name}"
  VERBATIM)
add_custom_target(fuzz_${name}_seeds DEPENDS ${dir}/progressive.jpg)
add_dependencies(fuzz_${name} fuzz_${name}_seeds)
set(QV_FUZZ_SEEDS_${name} ${dir})
