# sorvik_window_lib(name folder LIBS ...): a static library of all sources in a folder.
function(sorvik_window_lib name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${SRC})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC sorvik_platform sorvik_core ${L_LIBS})
endfunction()
