# Message code generated from the schema (protocol/*.schema) at build time.
# Included by src/CMakeLists.txt after qv_game exists.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Cached so that the function below works from every folder that calls it.
set(QV_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "")
set(QV_PROTOCOL_DIR ${PROJECT_SOURCE_DIR}/protocol CACHE INTERNAL "")
set(QV_PROTOCOL_GEN ${QV_PROTOCOL_DIR}/gen.py CACHE INTERNAL "")
file(GLOB _qv_schemas CONFIGURE_DEPENDS ${QV_PROTOCOL_DIR}/*.schema)
set(QV_PROTOCOL_SCHEMAS ${_qv_schemas} CACHE INTERNAL "")

# Runs the generator in MODE (code, checks or dump) into OUT_DIR and returns the full
# paths of what it writes in OUT_VAR. The generator names its outputs (sources are split
# in chunks that build in parallel); a changed schema reconfigures, so the list follows.
function(qv_protocol_generate mode out_dir out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_PROTOCOL_GEN} ${QV_PROTOCOL_SCHEMAS})
  execute_process(
    COMMAND ${QV_PYTHON} ${QV_PROTOCOL_GEN} outputs ${mode} --schema ${QV_PROTOCOL_DIR}
    OUTPUT_VARIABLE names
    ERROR_VARIABLE problem
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${problem}")
  endif()
  set(outputs "")
  foreach(name ${names})
    list(APPEND outputs ${out_dir}/${name})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${QV_PYTHON} ${QV_PROTOCOL_GEN} ${mode} --schema ${QV_PROTOCOL_DIR} --out ${out_dir}
    DEPENDS ${QV_PROTOCOL_GEN} ${QV_PROTOCOL_SCHEMAS}
    COMMENT "Generating protocol ${mode} sources from the schema"
    VERBATIM)
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# The pk structures, codecs, senders, dispatchers and default handlers. The codecs (the
# numbered chunks pk_<module>_<n>.cpp: Write, Read and SizeOf of every definition) form
# qv_codec, which the client and the test server both link; the senders, dispatchers and
# handlers are the client's and go into qv_game.
qv_protocol_generate(code ${QV_GEN_DIR}/protocol QV_PROTOCOL_OUTPUTS)
set(_qv_codec_sources ${QV_PROTOCOL_OUTPUTS})
list(FILTER _qv_codec_sources INCLUDE REGEX "/pk_[a-z]+_[0-9]+\\.cpp$")
set(_qv_client_sources ${QV_PROTOCOL_OUTPUTS})
list(FILTER _qv_client_sources EXCLUDE REGEX "/pk_[a-z]+_[0-9]+\\.cpp$")
# The codec's root is the generated folder; its core (protocol/Codec.h) is found from src/.
add_library(qv_codec STATIC ${_qv_codec_sources})
target_include_directories(qv_codec PUBLIC ${QV_GEN_DIR} ${PROJECT_SOURCE_DIR}/src)
target_sources(qv_game PRIVATE ${_qv_client_sources})

# The build lists the received messages whose handler is still the weak default.
if(NOT QV_FUZZ)
  set(_qv_missing ${QV_GEN_DIR}/protocol/missing_handlers.txt)
  add_custom_command(
    OUTPUT ${_qv_missing}
    COMMAND ${QV_PYTHON} ${QV_PROTOCOL_GEN} missing --schema ${QV_PROTOCOL_DIR}
            --library $<TARGET_FILE:quorvel> --out ${_qv_missing}
    DEPENDS quorvel ${QV_PROTOCOL_GEN} ${QV_PROTOCOL_SCHEMAS}
    COMMENT "Listing protocol handlers still missing"
    VERBATIM)
  add_custom_target(protocol_handlers ALL DEPENDS ${_qv_missing})
endif()
