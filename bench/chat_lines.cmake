# The sample world with the HUD's and the chat's layouts, pictures and tables.
qv_paths(bench_chat_lines QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
target_link_libraries(bench_chat_lines PRIVATE qv_worldplay)
add_dependencies(bench_chat_lines qv_run_resources)
