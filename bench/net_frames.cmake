# The frame bytes the benchmark feeds the connection, and the build's list of handlers
# still served by the generated defaults (the kinds it uses must be among them).
target_link_libraries(bench_${name} PRIVATE qv_wire)
target_compile_definitions(bench_${name} PRIVATE
  QV_MISSING_HANDLERS="${PROJECT_BINARY_DIR}/gen/protocol/missing_handlers.txt")
