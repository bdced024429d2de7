# The extended value's two implementations side by side. bench/CMakeLists.txt
# builds extended_bench from extended_bench.cpp against the build's own core;
# here it gets the software type, and, where the build's core is on the x87
# type, a second core on the software type so that the commands can be timed
# on both paths in one program.
target_link_libraries(extended_bench PRIVATE quovara_soft_extended)

if(QUOVARA_EXTENDED_PATH STREQUAL "hardware")
  target_compile_definitions(extended_bench PRIVATE QUOVARA_BENCH_HARDWARE=1 QUOVARA_BENCH_SOFT_CORE=1)

  # The same core sources (and the software type) compiled for the software
  # path. Both cores define the same functions, so this one is built under
  # another namespace name, quovara_soft, by renaming the namespace token.
  get_target_property(quovara_core_sources quovara_core SOURCES)
  get_target_property(quovara_core_dir quovara_core SOURCE_DIR)
  list(TRANSFORM quovara_core_sources PREPEND ${quovara_core_dir}/ REGEX "^[^/]")
  set(quovara_soft_core_definitions
    QUOVARA_SOFTWARE_EXTENDED=1
    quovara=quovara_soft
    QUOVARA_EXTENDED_PATH_NAME="software"
    QUOVARA_VERSION="${PROJECT_VERSION}")

  add_library(quovara_core_soft STATIC ${quovara_core_sources} ${quovara_core_dir}/soft_extended.cpp)
  target_include_directories(quovara_core_soft PUBLIC ${quovara_core_dir} ${QUOVARA_MPFR_INCLUDE})
  target_compile_definitions(quovara_core_soft PRIVATE ${quovara_soft_core_definitions})
  target_link_libraries(quovara_core_soft
    PUBLIC ${QUOVARA_MPFR_LIBRARY} ${QUOVARA_GMP_LIBRARY}
    PRIVATE quovara_warnings)

  # The command half of extended_bench.cpp, compiled against that core.
  add_library(extended_bench_soft_part OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/extended_bench.cpp)
  target_compile_definitions(extended_bench_soft_part PRIVATE
    ${quovara_soft_core_definitions} QUOVARA_BENCH_SOFT_PART=1)
  target_link_libraries(extended_bench_soft_part PRIVATE quovara_core_soft quovara_warnings benchmark::benchmark)
  target_link_libraries(extended_bench PRIVATE extended_bench_soft_part quovara_core_soft)
endif()
