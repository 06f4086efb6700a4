# notebook: the settings notebook (its dialog, six pages and templates 212 to 218) and the
# reading rules of its fields. The shell links it for CmSettings.
if(TARGET resources_ui)
  add_library(notebook STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/settingsread.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settingstemplates.cpp)
  add_library(plotan::notebook ALIAS notebook)
  target_include_directories(notebook PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(notebook PUBLIC resources_ui)
endif()
