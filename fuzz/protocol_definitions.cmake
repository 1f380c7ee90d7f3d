# The checks of every definition, generated from the schema.
qv_protocol_generate(checks ${CMAKE_CURRENT_BINARY_DIR}/gen_${name} _qv_checks)
set_source_files_properties(${_qv_checks} PROPERTIES COMPILE_OPTIONS -O1)
target_sources(fuzz_${name} PRIVATE ${_qv_checks})
target_include_directories(fuzz_${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/gen_${name})
