# The sample town's sprites and tables, and the look lists that bring the players in.
qv_paths(bench_move_messages QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
target_link_libraries(bench_move_messages PRIVATE qv_worldplay)
add_dependencies(bench_move_messages qv_run_resources)
