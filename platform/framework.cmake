# pmfw: the window calls (forwarded to the installed window system, with the test seams) and the
# object framework on them. Plain C++.
add_library(pmfw STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fw/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fw/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fw/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fw/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fw/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fw/msgbox.cpp
)
add_library(plotan::pmfw ALIAS pmfw)
target_include_directories(pmfw PUBLIC ${PROJECT_SOURCE_DIR})
if(TARGET pm)
  target_link_libraries(pmfw PUBLIC pm)
endif()
