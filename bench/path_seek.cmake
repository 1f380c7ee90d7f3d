# Boost Graph's A* search, the comparison of the path-seeking benchmark
# (headers only; libboost-graph-dev, benchmark only).
find_package(Boost REQUIRED)
target_link_libraries(bench_path_seek PRIVATE Boost::headers)
