# The software double-extended type on GNU MPFR, always built: the software
# path's core uses it as its Extended, and the tests compare it with the
# hardware type on processors that have one.
find_library(QUOVARA_MPFR_LIBRARY mpfr REQUIRED)
find_library(QUOVARA_GMP_LIBRARY gmp REQUIRED)
find_path(QUOVARA_MPFR_INCLUDE mpfr.h REQUIRED)

add_library(quovara_soft_extended STATIC ${CMAKE_CURRENT_LIST_DIR}/soft_extended.cpp)
target_include_directories(quovara_soft_extended
  PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${QUOVARA_MPFR_INCLUDE})
target_link_libraries(quovara_soft_extended
  PUBLIC ${QUOVARA_MPFR_LIBRARY} ${QUOVARA_GMP_LIBRARY}
  PRIVATE quovara_warnings)
