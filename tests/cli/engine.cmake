# plotan-cli parse and eval, compared byte for byte.
plotan_add_test(cli_engine_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine_test.cpp)
add_dependencies(cli_engine_tests plotan-cli)
target_compile_definitions(cli_engine_tests PRIVATE PLOTAN_CLI_PATH="$<TARGET_FILE:plotan-cli>")
