# The host it starts and the sample resources it starts on.
qv_paths(bench_startup QV_HOST_BINARY "$<TARGET_FILE:quorvel_host>" QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
add_dependencies(bench_startup quorvel_host qv_run_resources)
