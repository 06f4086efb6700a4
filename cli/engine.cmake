# Engine commands of plotan-cli: parse and eval.
target_sources(plotan-cli PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine.cpp)
target_link_libraries(plotan-cli PRIVATE parser pm)
