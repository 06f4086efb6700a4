# resources_ui: menu and accelerator table, help tables, dialog templates, bitmaps and icon as
# plain constant data (no Qt), found by id through restypes.h.
set(_ui_dir ${CMAKE_CURRENT_SOURCE_DIR})
set(_ui_images
  700:Bitmap:480:360:${_ui_dir}/images/bmp700-about.svg
  701:Bitmap:100:50:${_ui_dir}/images/bmp701-logo.svg
  704:Bitmap:20:20:${_ui_dir}/images/bmp704-exit.svg
  705:Bitmap:20:20:${_ui_dir}/images/bmp705-draw.svg
  706:Bitmap:20:20:${_ui_dir}/images/bmp706-settings.svg
  707:Bitmap:20:20:${_ui_dir}/images/bmp707-parametric.svg
  708:Bitmap:20:20:${_ui_dir}/images/bmp708-function.svg
  709:Bitmap:20:20:${_ui_dir}/images/bmp709-export.svg
  710:Bitmap:20:20:${_ui_dir}/images/bmp710-window.svg
  711:Bitmap:20:20:${_ui_dir}/images/bmp711-fullscreen.svg
  712:Bitmap:20:20:${_ui_dir}/images/bmp712-help.svg
  1:Icon:32:32:${_ui_dir}/images/icon1-plotan.svg)
set(_ui_image_files "")
foreach(_entry IN LISTS _ui_images)
  string(REGEX REPLACE "^[^:]*:[^:]*:[^:]*:[^:]*:" "" _file "${_entry}")
  list(APPEND _ui_image_files ${_file})
endforeach()
string(REPLACE ";" "|" _ui_images_arg "${_ui_images}")
set(_ui_images_cpp ${CMAKE_CURRENT_BINARY_DIR}/images.cpp)
add_custom_command(
  OUTPUT ${_ui_images_cpp}
  COMMAND ${CMAKE_COMMAND} "-DIMAGES=${_ui_images_arg}" -DOUTPUT=${_ui_images_cpp}
          -P ${_ui_dir}/embed-images.cmake
  DEPENDS ${_ui_dir}/embed-images.cmake ${_ui_image_files}
  COMMENT "Embedding bitmaps and icon"
  VERBATIM)

add_library(resources_ui STATIC
  ${_ui_dir}/registry.cpp
  ${_ui_dir}/menu.cpp
  ${_ui_dir}/dialogs.cpp
  ${_ui_dir}/helprefs.cpp
  ${_ui_images_cpp})
add_library(plotan::resources_ui ALIAS resources_ui)
target_include_directories(resources_ui PUBLIC ${PROJECT_SOURCE_DIR})
