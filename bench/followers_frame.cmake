# The sample world's sprites and tables, with the artifact followers' sprites.
qv_paths(bench_followers_frame QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
target_link_libraries(bench_followers_frame PRIVATE qv_worldplay)
add_dependencies(bench_followers_frame qv_run_resources)
