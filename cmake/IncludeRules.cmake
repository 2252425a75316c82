# cmake -DROOT=<tree> -P IncludeRules.cmake
# The rules of includes that the layers' include roots cannot enforce by themselves:
#  - no include climbs by a relative path ("../x.h" is found beside the file, whatever
#    layer it belongs to);
#  - the layers above the services (general, generalUtils, view) reach the stores only
#    through the services and the controllers: no store header of data/ (the SQLite
#    connection pair, the dictionary, the user store, their statements);
#  - below the application object, nothing names a controller or Main.h.
#  - the app's code reaches Qt Network only through the module it loads when first
#    used (src/network/): no header by the QtNetwork path elsewhere in src/.
# Every file under ROOT's src/, server/, tools/, tests/, bench/ and fuzz/ is read; each
# broken rule is printed as "file: header: rule", and the script fails when any is.
if(NOT ROOT)
  message(FATAL_ERROR "IncludeRules.cmake needs -DROOT=<source tree>")
endif()

set(store_header "^data/(Database|UserData|SQLite[A-Za-z]*|[A-Za-z]*Statements)\\.h$")
set(controller_header "^(Main\\.h|control/[A-Za-z]+\\.h)$")
set(upper_layers "^src/(general|generalUtils|view)/")
set(below_app "^src/(core|data|platform|control/services|general|generalUtils|view)/")

set(broken)
file(GLOB_RECURSE files RELATIVE ${ROOT} LIST_DIRECTORIES false
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/server/*.h ${ROOT}/server/*.cpp
     ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
foreach(file IN LISTS files)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    if(header MATCHES "(^|/)\\.\\.?/")
      list(APPEND broken "${file}: \"${header}\": relative include")
    endif()
    if(file MATCHES "${upper_layers}" AND header MATCHES "${store_header}")
      list(APPEND broken "${file}: \"${header}\": store header above the services")
    endif()
    if(file MATCHES "${below_app}" AND header MATCHES "${controller_header}")
      list(APPEND broken "${file}: \"${header}\": controller header below the controllers")
    endif()
    if(file MATCHES "^src/" AND NOT file MATCHES "^src/network/" AND header MATCHES "^QtNetwork/")
      list(APPEND broken "${file}: \"${header}\": Qt Network outside the network module")
    endif()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n" report)
  # Printed unwrapped, one per line, so an editor can jump to each.
  message(NOTICE "${report}")
  list(LENGTH broken count)
  message(FATAL_ERROR "${count} include(s) break the layers")
endif()
