# A bare Qt Widgets window, the baseline of the start-up benchmark (startup.sh).
add_executable(minimal_window ${CMAKE_CURRENT_LIST_DIR}/minimal_window.cpp)
target_link_libraries(minimal_window PRIVATE Qt6::Widgets quovara_warnings)
