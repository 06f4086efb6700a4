# pmqt_main: start-up of a program on the Qt desktop (application, locale, desktop, help viewer).
add_library(pmqt_main STATIC ${CMAKE_CURRENT_SOURCE_DIR}/qtmain.cpp)
target_include_directories(pmqt_main PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pmqt_main PUBLIC pmqt pmqt_help Qt6::Widgets)
