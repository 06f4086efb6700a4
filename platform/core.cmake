# pm: the plain C++ platform layer (types, constants, calls, backends, presentation spaces,
# CP850). Links the string table for WinLoadString.
add_library(pm STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/backend.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scripted_backend.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/cp850.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pmwin.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pmdos.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/surface.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_surface.cpp)
add_library(plotan::pm ALIAS pm)
target_include_directories(pm PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pm PUBLIC resources_strings)
