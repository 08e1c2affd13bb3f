# tnc_add_module(NAME DIR): a static library of every .cpp in DIR (not recursive).
# A directory without sources yet gives no target, so the tree builds while it grows.
set(TNC_MODULES "" CACHE INTERNAL "")
function(tnc_add_module name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE -fvisibility=hidden)
    set(TNC_MODULES ${TNC_MODULES} ${name} CACHE INTERNAL "")
  endif()
endfunction()

# tnc_link_modules(TARGET mod...): link the given modules (those that exist) as one
# group, so calls between kernel directories resolve in any order.
function(tnc_link_modules target)
  set(present "")
  foreach(m ${ARGN})
    if(TARGET ${m})
      list(APPEND present ${m})
    endif()
  endforeach()
  if(present)
    string(REPLACE ";" "," joined "${present}")
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>" m)
  endif()
endfunction()
