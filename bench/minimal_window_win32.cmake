# The Windows build's start-up yardstick (startup_wine.sh): a one-label Win32
# window, linked as quovara.exe is, with quovara.exe's manifest. The Windows
# build has no Google Benchmark, so it builds this alone of the benchmarks.
set(QUOVARA_WIN32_MANIFEST ${PROJECT_SOURCE_DIR}/win32/quovara.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/minimal_window_win32.rc.in minimal_window_win32.rc @ONLY)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/minimal_window_win32.rc APPEND PROPERTY
  OBJECT_DEPENDS ${QUOVARA_WIN32_MANIFEST})
add_executable(minimal_window_win32 WIN32 ${CMAKE_CURRENT_LIST_DIR}/minimal_window_win32.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/minimal_window_win32.rc)
target_link_options(minimal_window_win32 PRIVATE -municode)
# The window library for its build settings and system libraries; the
# program uses nothing of its code.
target_link_libraries(minimal_window_win32 PRIVATE quovara_win32 quovara_warnings)
