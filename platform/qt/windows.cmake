# pmqt: the Qt 6 Widgets window system and message boxes behind the platform's window calls.
add_library(pmqt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/winsys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notebook_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notebook_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/testdriver.cpp)
add_library(plotan::pmqt ALIAS pmqt)
target_include_directories(pmqt PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pmqt PUBLIC pmfw pmqt_paint pm pmhelp resources_ui Qt6::Widgets Qt6::Svg)
