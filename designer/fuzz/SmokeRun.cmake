# Builds the component stream fuzzer with clang beside the main build and runs it for a
# few seconds from the seed streams. Prints "clang++ not found" and stops when there is none.
# Arguments: SOURCE_DIR, BUILD_DIR, GENERATOR.
find_program(CLANGXX clang++)
if(NOT CLANGXX)
  message("clang++ not found: fuzzer smoke run skipped")
  return()
endif()

if(NOT EXISTS ${BUILD_DIR}/CMakeCache.txt)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
            -DBREVOLANT_FUZZ=ON -DBREVOLANT_TESTS=OFF -DBREVOLANT_BENCH=OFF
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "configuring the fuzzer build failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target component_stream_fuzz --parallel 3
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "building the fuzzer failed")
endif()

set(corpus ${BUILD_DIR}/corpus)
file(MAKE_DIRECTORY ${corpus})
execute_process(
  COMMAND ${BUILD_DIR}/designer/fuzz/component_stream_fuzz -max_total_time=5 -timeout=10
          -rss_limit_mb=1024 -malloc_limit_mb=256 ${corpus} ${SOURCE_DIR}/designer/fuzz/seeds
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the fuzzer found a fault; the input is in the working directory")
endif()
