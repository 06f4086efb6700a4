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
