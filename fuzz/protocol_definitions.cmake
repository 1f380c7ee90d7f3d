# The checks of every definition, generated from the schema.
qv_protocol_generate(checks ${CMAKE_CURRENT_BINARY_DIR}/gen_${name} _qv_checks AllDefinitions.cpp)
target_sources(fuzz_${name} PRIVATE ${_qv_checks})
