# WENDRA_FUZZ makes a tree of the fuzz targets alone (fuzz/): configure it with clang,
# whose -fsanitize=fuzzer brings libFuzzer. Everything the targets link is built with
# coverage, AddressSanitizer and UndefinedBehaviorSanitizer; build the target
# `wendra_fuzz`, then ctest runs each target for WENDRA_FUZZ_SECONDS over its seeds.
option(WENDRA_FUZZ "Build the fuzz targets (needs clang) instead of the app" OFF)
set(WENDRA_FUZZ_SECONDS 60 CACHE STRING "How long the test of each fuzz target runs")
if(WENDRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WENDRA_FUZZ needs clang: configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
