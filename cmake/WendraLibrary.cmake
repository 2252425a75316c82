# wendra_library(NAME DIRS dir... LIBS lib...)
# A static library of every .cpp/.h under the given source folders, so that a new
# class pair needs no edit of a CMake file.
function(wendra_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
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
