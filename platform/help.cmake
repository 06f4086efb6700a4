# pmhelp: help libraries and help instances (plain C++); the help window is in qt/help.cmake.
include(GNUInstallDirs)
add_library(pmhelp STATIC ${CMAKE_CURRENT_SOURCE_DIR}/help.cpp)
add_library(plotan::pmhelp ALIAS pmhelp)
target_include_directories(pmhelp PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(pmhelp PRIVATE
  PLOTAN_HELP_DATADIR="${CMAKE_INSTALL_FULLDATADIR}/plotan")
target_link_libraries(pmhelp PUBLIC pm resources_ui)
