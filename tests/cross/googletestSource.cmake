# GoogleTest built from the sources Debian's libgtest-dev ships, for a cross
# compiler (tools/dev cross and windows): GTest::gtest and GTest::gtest_main.
set(LUMIVANE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${LUMIVANE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
