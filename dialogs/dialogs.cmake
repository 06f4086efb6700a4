# dialogs_basic: the about box and the derivatives dialog (object framework; Qt build only).
if(TARGET pmfw AND TARGET plot AND TARGET resources_ui)
  add_library(dialogs_basic STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/about.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/derivatives.cpp)
  add_library(plotan::dialogs_basic ALIAS dialogs_basic)
  target_include_directories(dialogs_basic PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(dialogs_basic PUBLIC plot pmfw resources_ui)
endif()
