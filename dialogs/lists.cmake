# dialogs_lists: the result list dialogs of the curve discussion with their commands, and the
# export command with its options dialog (object framework; Qt build only).
if(TARGET exportfile AND TARGET pmfw AND TARGET resources_ui)
  add_library(dialogs_lists STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/lists.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/exportdialog.cpp)
  add_library(plotan::dialogs_lists ALIAS dialogs_lists)
  target_include_directories(dialogs_lists PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(dialogs_lists PUBLIC exportfile plot definition pmfw resources_ui)
endif()
