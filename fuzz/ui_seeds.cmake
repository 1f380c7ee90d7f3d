# qv_ui_fuzz_seeds(KIND): seeds of the UI readers' fuzz target being added,
# written at build time by ui_seeds.py into the build folder.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
function(qv_ui_fuzz_seeds kind)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/seeds_${name})
  set(stamp ${dir}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/ui_seeds.py ${kind} ${dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui_seeds.py ${PROJECT_SOURCE_DIR}/tools/uilayout/uic.py
            ${PROJECT_SOURCE_DIR}/tests/UI/fixtures/windows.uis ${PROJECT_SOURCE_DIR}/tools/uisamples/MessageBoxUI.uis
    COMMENT "Seeds of fuzz_${name}"
    VERBATIM)
  add_custom_target(fuzz_${name}_seeds DEPENDS ${stamp})
  add_dependencies(fuzz_${name} fuzz_${name}_seeds)
  set(QV_FUZZ_SEEDS_${name} ${dir} PARENT_SCOPE)
endfunction()
