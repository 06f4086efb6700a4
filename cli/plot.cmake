# Plot commands of plotan-cli: the result lists, and (Qt build) the image of a graph.
if(TARGET plot)
  target_sources(plotan-cli PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/plot_options.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/plot_lists.cpp)
  target_link_libraries(plotan-cli PRIVATE plot)
  if(PLOTAN_WITH_QT AND TARGET pmqt_paint)
    target_sources(plotan-cli PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/plot_render.cpp)
    target_link_libraries(plotan-cli PRIVATE pmqt_paint)
    target_compile_definitions(plotan-cli PRIVATE PLOTAN_CLI_RENDER=1)
  endif()
endif()
