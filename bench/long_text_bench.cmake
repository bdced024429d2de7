# The window with a multi-megabyte field text (long_text_bench.cpp).
add_executable(long_text_bench ${CMAKE_CURRENT_LIST_DIR}/long_text_bench.cpp)
target_link_libraries(long_text_bench PRIVATE quovara_ui quovara_warnings)
