# The sample world with the HUD's layouts, pictures and tables.
qv_paths(bench_hud_frame QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
target_link_libraries(bench_hud_frame PRIVATE qv_worldplay)
add_dependencies(bench_hud_frame qv_run_resources)
