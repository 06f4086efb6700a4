# bench_shell: the graph window's repaint against the plain map + draw (Qt painter surface).
if(PLOTAN_WITH_QT AND TARGET plot AND TARGET pmfw AND TARGET pmqt_bench)
  add_executable(bench_shell
    ${CMAKE_CURRENT_LIST_DIR}/bench_shell.cpp
    ${PROJECT_SOURCE_DIR}/shell/graphwindow.cpp
    ${PROJECT_SOURCE_DIR}/shell/fullscreen.cpp)
  target_include_directories(bench_shell PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_shell PRIVATE plot pmfw pmqt_bench benchmark::benchmark)
endif()
