# The sample resources' tables, which the sample-groups case loads.
qv_paths(bench_tables QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
add_dependencies(bench_tables qv_run_resources)
