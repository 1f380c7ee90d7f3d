# The frame bytes the benchmark feeds the connection.
target_link_libraries(bench_net_frames PRIVATE qv_wire)

# The same program on libquorvel.so, as the game runs the connection: its code is the
# shared library's, called across it, where bench_net_frames links it in whole.
add_executable(bench_net_frames_shared ${CMAKE_CURRENT_SOURCE_DIR}/net_frames.cpp)
target_include_directories(bench_net_frames_shared PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(bench_net_frames_shared PRIVATE quorvel qv_wire benchmark::benchmark_main)
set_target_properties(bench_net_frames_shared PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
