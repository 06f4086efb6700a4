# exportfile: the export file writer and its number format (plain C++, no Qt). It is shared by
# the export command and plotan-cli.
if(TARGET plot)
  add_library(exportfile STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/exportnumber.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/exportfile.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/exportrun.cpp)
  add_library(plotan::exportfile ALIAS exportfile)
  target_include_directories(exportfile PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(exportfile PUBLIC plot definition)
endif()
