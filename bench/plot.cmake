# bench_plot: ComputeCurves against the bare evaluation loop; map + draw against Qt drawing the
# same points itself (the Qt side of both, and of bench_shell, is pmqt_bench in platform/qt).
if(PLOTAN_WITH_QT AND TARGET plot AND TARGET pmqt_bench)
  add_executable(bench_plot ${CMAKE_CURRENT_LIST_DIR}/bench_plot.cpp)
  target_include_directories(bench_plot PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_plot PRIVATE plot pmqt_bench benchmark::benchmark)
endif()
