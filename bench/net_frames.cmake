# The frame bytes the benchmark feeds the connection.
target_link_libraries(bench_${name} PRIVATE qv_wire)
