# The sample town with the profile window's layout, and pictures made in memory.
qv_paths(bench_head_picture_memory QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
target_link_libraries(bench_head_picture_memory PRIVATE qv_worldplay qv_picturesamples)
add_dependencies(bench_head_picture_memory qv_run_resources)
