# pmqt_main: start-up of a program on the Qt desktop (application, locale, desktop, help viewer).
add_library(pmqt_main STATIC ${CMAKE_CURRENT_SOURCE_DIR}/qtmain.cpp)
target_include_directories(pmqt_main PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pmqt_main PUBLIC pmqt pmqt_help Qt6::Widgets)

# Test main for tests that use Qt: one QApplication, on the offscreen platform unless the
# environment chooses another.
if(PLOTAN_BUILD_TESTS)
  add_library(plotan_gui_test_main STATIC ${CMAKE_CURRENT_SOURCE_DIR}/gui_test_main.cpp)
  target_link_libraries(plotan_gui_test_main PUBLIC GTest::gtest Qt6::Widgets)
endif()

# The Qt side of the benchmarks: an image with a painter surface, and Qt drawing polylines
# itself as the peer that map + draw is measured against.
if(PLOTAN_BUILD_BENCH)
  add_library(pmqt_bench STATIC ${CMAKE_CURRENT_SOURCE_DIR}/bench_image.cpp)
  target_include_directories(pmqt_bench PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(pmqt_bench PUBLIC pmqt_paint plot Qt6::Gui)
endif()
