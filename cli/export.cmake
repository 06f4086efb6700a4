# plotan-cli export: the export file of a definition given as options.
if(TARGET exportfile)
  target_sources(plotan-cli PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/export.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/options.cpp)
  target_link_libraries(plotan-cli PRIVATE exportfile)
endif()
