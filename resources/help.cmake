# The help library Plotan.HLP: its source is checked by hlpcheck and written beside the
# executable in the build tree (app/), and installed into the data folder.
include(GNUInstallDirs)
set(PLOTAN_HELP_LIBRARY ${CMAKE_BINARY_DIR}/app/Plotan.HLP CACHE INTERNAL "Built help library")
if(TARGET pmhelp)
  add_executable(hlpcheck ${CMAKE_CURRENT_SOURCE_DIR}/help/hlpcheck.cpp)
  target_link_libraries(hlpcheck PRIVATE pmhelp resources_ui)
  add_custom_command(
    OUTPUT ${PLOTAN_HELP_LIBRARY}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/app
    COMMAND hlpcheck ${CMAKE_CURRENT_SOURCE_DIR}/help/plotan-help.txt ${PLOTAN_HELP_LIBRARY}
    DEPENDS hlpcheck ${CMAKE_CURRENT_SOURCE_DIR}/help/plotan-help.txt
    COMMENT "Building help library Plotan.HLP"
    VERBATIM)
  add_custom_target(plotan_help ALL DEPENDS ${PLOTAN_HELP_LIBRARY})
  install(FILES ${PLOTAN_HELP_LIBRARY} DESTINATION ${CMAKE_INSTALL_DATADIR}/plotan)
endif()
