# definition: the function definition fields of the two input panels (plain C++).
add_library(definition STATIC ${CMAKE_CURRENT_SOURCE_DIR}/definition.cpp)
add_library(plotan::definition ALIAS definition)
target_include_directories(definition PUBLIC ${PROJECT_SOURCE_DIR})
