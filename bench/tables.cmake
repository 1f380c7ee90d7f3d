# The sample resources' tables, which the sample-groups case loads.
target_compile_definitions(bench_tables PRIVATE QV_RUN_RESOURCES="${PROJECT_BINARY_DIR}/run/resources")
add_dependencies(bench_tables qv_run_resources)
