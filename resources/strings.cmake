# The string table: ids (strings.h) and texts (strings.cpp). Plain C++, no dependencies;
# pm's WinLoadString reads it.
add_library(resources_strings STATIC ${CMAKE_CURRENT_SOURCE_DIR}/strings.cpp)
add_library(plotan::resources_strings ALIAS resources_strings)
target_include_directories(resources_strings PUBLIC ${PROJECT_SOURCE_DIR})
