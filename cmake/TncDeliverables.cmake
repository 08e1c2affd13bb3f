# The deliverables a build configuration makes. The same sources give every library: the build's
# word size and options decide which one it is (see the README's table and CMakePresets.json).

# tnc_library_deliverable_name(OUT): the file name of the library this configuration builds:
# the real-time stand-in (in-memory file table), the 32-bit library, or the 64-bit one.
function(tnc_library_deliverable_name out)
  if(TNC_FILE_TABLE)
    set(${out} tarnic_tire_interface_scalexio PARENT_SCOPE)
  elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(${out} tarnic_tire_interface_online PARENT_SCOPE)
  else()
    set(${out} tarnic_tire_interface PARENT_SCOPE)
  endif()
endfunction()

# The kernel object is made where a real-time application would link it: 64-bit Linux, without
# the instrumentation of the sanitizer and fuzzing builds.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SIZEOF_VOID_P EQUAL 8 AND NOT TNC_SANITIZE AND NOT TNC_FUZZ
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TNC_BUILD_KERNEL_OBJECT ON)
else()
  set(TNC_BUILD_KERNEL_OBJECT OFF)
endif()

# Subsystems 2 and 3: the property files and the tyre model kernel. The foundation and the
# road-surface reader stay outside; the application that links the object brings them.
set(TNC_KERNEL_OBJECT_MODULES tnc_parser tnc_magicformula tnc_vertical_load tnc_temperature tnc_contact tnc_road
    tnc_dynamics tnc_solver)

# tnc_add_kernel_object(): the target tarnic_kernel, the relocatable object tarnic_kernel.o made
# by one incremental link (ld -r) of every object of the kernel modules. Where the modules hold
# link-time-optimisation code (as in the optimised builds, for the shared library), the link
# compiles it into plain machine code in one partition, so the object needs no LTO-aware linker.
function(tnc_add_kernel_object)
  set(archives "")
  set(present "")
  set(lto OFF)
  foreach(m ${TNC_KERNEL_OBJECT_MODULES})
    if(TARGET ${m})
      list(APPEND present ${m})
      list(APPEND archives "$<TARGET_FILE:${m}>")
      get_target_property(ipo ${m} INTERPROCEDURAL_OPTIMIZATION)
      if(ipo)
        set(lto ON)
      endif()
    endif()
  endforeach()
  set(output ${CMAKE_BINARY_DIR}/tarnic_kernel.o)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  set(lto_flags "")
  if(lto)
    set(lto_flags -flto=auto -flto-partition=one -flinker-output=nolto-rel -ffp-contract=off -fno-fast-math)
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${lto_flags} -r -nostdlib -o ${output}
            -Wl,--whole-archive ${archives} -Wl,--no-whole-archive
    DEPENDS ${present}
    COMMENT "Linking the relocatable kernel object tarnic_kernel.o"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(tarnic_kernel ALL DEPENDS ${output})
  set_target_properties(tarnic_kernel PROPERTIES TNC_OBJECT_FILE ${output})
endfunction()
