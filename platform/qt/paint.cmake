# pmqt_paint: the Qt painter surface (windows, full screen, PNG and SVG images), and behind it
# pm::RenderImageFile (platform/render.h) for code that must not see Qt.
add_library(pmqt_paint STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/painter_surface.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/render_file.cpp)
add_library(plotan::pmqt_paint ALIAS pmqt_paint)
target_include_directories(pmqt_paint PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pmqt_paint PUBLIC pm Qt6::Gui Qt6::Svg)
