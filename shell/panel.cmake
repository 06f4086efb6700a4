# The input panels, the graph window, the full-screen output and the main window's drawing,
# mode and output commands: part of the shell library.
target_sources(shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panelfields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fullscreen.cpp)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/commands_draw.cpp)
  target_sources(shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/commands_draw.cpp)
endif()
