# shell: the application object, the main window and its commands (Qt build only; the window
# system itself is installed by the executable).
add_library(shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_dialogs.cpp)
add_library(plotan::shell ALIAS shell)
target_include_directories(shell PUBLIC ${PROJECT_SOURCE_DIR})
# The dialog libraries are declared after this folder; they are linked by name.
target_link_libraries(shell PUBLIC pmfw plot definition resources_ui resources_strings
  dialogs_basic dialogs_lists notebook exportfile pmhelp)
include(${CMAKE_CURRENT_LIST_DIR}/panel.cmake OPTIONAL)
