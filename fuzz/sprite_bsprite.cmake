# Seeds of the sprite reader, written from fuzz/asset_seeds.py.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/asset_seeds.py sprite
                        ${CMAKE_CURRENT_BINARY_DIR}/corpus_${name})
