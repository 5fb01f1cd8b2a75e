# Long random play through the driver; a test of its own so it runs beside the others.
add_executable(board_soak_test soak_test.cpp)
target_link_libraries(board_soak_test PRIVATE purrmerge_headless GTest::gtest_main)
target_compile_definitions(board_soak_test PRIVATE PURRMERGE_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
add_test(NAME board.soak COMMAND board_soak_test)
set_tests_properties(board.soak PROPERTIES TIMEOUT 1200)
