# pmqt_help: the Qt help window behind the help instances of pmhelp.
add_library(pmqt_help STATIC ${CMAKE_CURRENT_SOURCE_DIR}/helpwindow.cpp)
add_library(plotan::pmqt_help ALIAS pmqt_help)
target_include_directories(pmqt_help PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pmqt_help PUBLIC pmhelp Qt6::Widgets)
