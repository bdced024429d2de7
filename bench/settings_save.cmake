# What a save costs on close, with and without the folder sync after the
# rename (settings_save_bench.cpp).
add_executable(settings_save_bench ${CMAKE_CURRENT_LIST_DIR}/settings_save_bench.cpp)
target_include_directories(settings_save_bench PRIVATE ${PROJECT_SOURCE_DIR}/settings)
target_link_libraries(settings_save_bench PRIVATE
  quovara_settings_qt quovara_warnings benchmark::benchmark)
