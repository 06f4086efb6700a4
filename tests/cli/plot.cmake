# plotan-cli zeros, extrema, inflection, errors and render: output and exit codes.
plotan_add_test(cli_plot_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/plot_test.cpp)
add_dependencies(cli_plot_tests plotan-cli)
target_compile_definitions(cli_plot_tests PRIVATE PLOTAN_CLI_PATH="$<TARGET_FILE:plotan-cli>")
if(PLOTAN_WITH_QT AND TARGET pmqt_paint)
  target_compile_definitions(cli_plot_tests PRIVATE PLOTAN_CLI_RENDER=1)
endif()
