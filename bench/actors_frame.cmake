# The sample world's sprites and tables, which the actors of the benchmark show, and the
# world's entry for the players' town.
qv_paths(bench_actors_frame QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources")
target_link_libraries(bench_actors_frame PRIVATE qv_worldplay)
add_dependencies(bench_actors_frame qv_run_resources)
