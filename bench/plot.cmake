# bench_plot: ComputeCurves against the bare evaluation loop; map + draw against Qt drawing the
# same points itself (this bench-only source includes Qt for that peer).
if(PLOTAN_WITH_QT AND TARGET plot AND TARGET pmqt_paint)
  add_executable(bench_plot ${CMAKE_CURRENT_LIST_DIR}/bench_plot.cpp)
  target_link_libraries(bench_plot PRIVATE plot pmqt_paint Qt6::Gui benchmark::benchmark)
endif()
