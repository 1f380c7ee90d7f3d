# Seeds written by ui_seeds.py.
include(${CMAKE_CURRENT_SOURCE_DIR}/ui_seeds.cmake)
qv_ui_fuzz_seeds(layout)
