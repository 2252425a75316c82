# wendra_layer(NAME LAYER layer [TREES dir...] [FLAT dir...] [FILES file...] LIBS lib...)
# A library of one architectural layer: every .cpp/.h under the TREES folders, the
# .cpp/.h directly inside the FLAT folders and the named FILES (all relative to src/),
# so that a new class pair needs no edit of a CMake file.
#
# The layer's headers are reachable only through an include root of its own in the
# build tree, which holds links to just its folders. A library sees its own root and
# those of the libraries it links, so an include that climbs to a higher layer is not
# found and fails the build.
function(wendra_layer name)
  cmake_parse_arguments(ARG "" "LAYER" "TREES;FLAT;FILES;LIBS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${ARG_LAYER})
  set(src ${CMAKE_SOURCE_DIR}/src)
  set(sources)
  foreach(dir IN LISTS ARG_TREES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${src}/${dir}/*.cpp ${src}/${dir}/*.h)
    list(APPEND sources ${found})
    wendra_link_into_root(${root} ${dir})
  endforeach()
  foreach(dir IN LISTS ARG_FLAT)
    file(GLOB found CONFIGURE_DEPENDS ${src}/${dir}/*.cpp ${src}/${dir}/*.h)
    list(APPEND sources ${found})
    foreach(file IN LISTS found)
      file(RELATIVE_PATH rel ${src} ${file})
      wendra_link_into_root(${root} ${rel})
    endforeach()
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND sources ${src}/${file})
    wendra_link_into_root(${root} ${file})
  endforeach()
  if(sources MATCHES "\\.cpp")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  else()
    add_library(${name} INTERFACE ${sources})
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# Puts a link to src/<path> at <root>/<path>.
function(wendra_link_into_root root path)
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
endfunction()

# wendra_test(NAME DIR dir MAIN support/XMain.cpp LIBS lib...)
# One GoogleTest executable of every .cpp under tests/<dir>, run under CTest with the
# offscreen platform so that UI tests need no display.
function(wendra_test name)
  cmake_parse_arguments(ARG "" "DIR;MAIN" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  add_executable(${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MAIN})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "WENDRA_TEST_DATA=set:${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    DISCOVERY_TIMEOUT 60)
endfunction()
