# The sample world's sprites and tables, with the artifact followers' sprites.
target_compile_definitions(bench_followers_frame PRIVATE QV_RUN_RESOURCES="${PROJECT_BINARY_DIR}/run/resources")
