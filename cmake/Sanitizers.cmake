# WENDRA_SANITIZE builds everything with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; undefined behaviour stops the program instead of
# carrying on, so a test that hits it fails.
option(WENDRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(WENDRA_SANITIZE)
  set(wendra_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_compile_options(${wendra_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${wendra_sanitizers})
endif()
