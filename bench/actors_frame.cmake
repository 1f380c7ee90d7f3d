# The sample world's sprites and tables, which the actors of the benchmark show.
target_compile_definitions(bench_actors_frame PRIVATE QV_RUN_RESOURCES="${PROJECT_BINARY_DIR}/run/resources")
add_dependencies(bench_actors_frame qv_run_resources)
