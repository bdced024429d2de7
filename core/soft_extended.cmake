# The software double-extended type on GNU MPFR: the software path's core
# uses it as its Extended, and the tests compare it with the hardware type on
# processors that have one. The software path needs MPFR; the hardware path
# builds the type only where MPFR is found (a cross build for Windows has
# none), and leaves out the tests that use it otherwise.
if(QUOVARA_EXTENDED_PATH STREQUAL "software")
  set(quovara_mpfr_required REQUIRED)
else()
  set(quovara_mpfr_required)
endif()
find_library(QUOVARA_MPFR_LIBRARY mpfr ${quovara_mpfr_required})
find_library(QUOVARA_GMP_LIBRARY gmp ${quovara_mpfr_required})
find_path(QUOVARA_MPFR_INCLUDE mpfr.h ${quovara_mpfr_required})

if(QUOVARA_MPFR_LIBRARY AND QUOVARA_GMP_LIBRARY AND QUOVARA_MPFR_INCLUDE)
  add_library(quovara_soft_extended STATIC ${CMAKE_CURRENT_LIST_DIR}/soft_extended.cpp)
  target_include_directories(quovara_soft_extended
    PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${QUOVARA_MPFR_INCLUDE})
  target_link_libraries(quovara_soft_extended
    PUBLIC ${QUOVARA_MPFR_LIBRARY} ${QUOVARA_GMP_LIBRARY}
    PRIVATE quovara_warnings)
else()
  message(STATUS "Software extended type: off (GNU MPFR not found; the hardware path needs none)")
endif()
