# plotan-cli export: the export file of a definition given as options (the definition options
# are parsed by plot_options.cpp of plot.cmake).
if(TARGET exportfile AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/plot_options.cpp)
  target_sources(plotan-cli PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/export.cpp)
  target_link_libraries(plotan-cli PRIVATE exportfile)
endif()
