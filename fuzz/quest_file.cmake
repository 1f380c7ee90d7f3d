# Seeds: the quest manager tests' quests, compiled at build time.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/seeds_${name})
set(src ${PROJECT_SOURCE_DIR}/tests/game/fixtures/quests.qst)
add_custom_command(OUTPUT ${dir}/quests.bin
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/questc/questc.py -o ${dir}/quests.bin ${src}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/questc/questc.py ${src}
  COMMENT "Seeds of fuzz_${name}"
  VERBATIM)
add_custom_target(fuzz_${name}_seeds DEPENDS ${dir}/quests.bin)
add_dependencies(fuzz_${name} fuzz_${name}_seeds)
set(QV_FUZZ_SEEDS_${name} ${dir})
