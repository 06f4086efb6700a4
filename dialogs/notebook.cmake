# notebook: the settings notebook (TSettingsNotebook, its six pages, templates 212 to 218,
# ShowSettings) and the reading rules of its fields. The shell links it for CmSettings.
if(TARGET resources_ui AND TARGET pmfw AND TARGET plot)
  add_library(notebook STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/settingsread.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settingstemplates.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settingspages.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/notebook.cpp)
  add_library(plotan::notebook ALIAS notebook)
  target_include_directories(notebook PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(notebook PUBLIC pmfw plot definition resources_ui resources_strings)
endif()
