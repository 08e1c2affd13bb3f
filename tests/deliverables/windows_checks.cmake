# Checks of the cross-built Windows DLL, run on the build machine: its export table holds exactly
# the calls of the public header, and, where wine runs programs of the DLL's kind here, the demo
# host drives four tyres through the DLL and prints the numbers that the Linux library gives.
add_test(NAME WindowsDll.ExportsExactlyThePublicInterface
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:tarnic_tire_interface>
          -DHEADER=${CMAKE_SOURCE_DIR}/include/tnc_api.h
          -P ${CMAKE_CURRENT_LIST_DIR}/check_windows_exports.cmake)

# The demo host under wine: a 64-bit DLL needs wine64, a 32-bit one the 32-bit wine loader.
set(TNC_WINE "" CACHE FILEPATH "wine loader that runs programs of this build (empty: found when it works)")
set(TNC_REFERENCE_DEMO_HOST "" CACHE FILEPATH "the Linux demo host whose table the Windows one must print")
if(NOT TNC_WINE)
  find_program(tnc_wine_program NAMES wine)
  if(tnc_wine_program)
    # A loader that cannot start programs of this kind fails here at configure time, so the test
    # is only registered where it can run.
    set(probe ${CMAKE_BINARY_DIR}/wine_probe.c)
    file(WRITE ${probe} "#include <stdio.h>\nint main(void) { puts(\"tarnic wine probe\"); return 0; }\n")
    try_compile(tnc_probe_built ${CMAKE_BINARY_DIR}/wine_probe SOURCES ${probe}
                COPY_FILE ${CMAKE_BINARY_DIR}/wine_probe.exe)
    if(tnc_probe_built)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
                              ${tnc_wine_program} ${CMAKE_BINARY_DIR}/wine_probe.exe
                      RESULT_VARIABLE probe_rc OUTPUT_VARIABLE probe_output ERROR_QUIET TIMEOUT 300)
      # wine can end with status 0 without having started the program: look for its output.
      if(probe_rc EQUAL 0 AND probe_output MATCHES "tarnic wine probe")
        set(TNC_WINE ${tnc_wine_program} CACHE FILEPATH "" FORCE)
      else()
        message(STATUS "wine cannot run programs of this build here; the demo host is not run")
      endif()
    endif()
  endif()
endif()
if(TNC_WINE AND TARGET tarnic_demo_host)
  add_test(NAME WindowsDll.DemoHostUnderWine
    COMMAND ${CMAKE_COMMAND} -DWINE=${TNC_WINE} -DWINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
            -DDEMO=$<TARGET_FILE:tarnic_demo_host> -DLIBRARY_DIR=$<TARGET_FILE_DIR:tarnic_tire_interface>
            -DTYRE_FILE=${CMAKE_SOURCE_DIR}/tests/data/tyre_car_fittyp62.tir
            -DREFERENCE=${TNC_REFERENCE_DEMO_HOST}
            -P ${CMAKE_CURRENT_LIST_DIR}/run_windows_demo_host.cmake)
endif()
# The internal-state image of the Windows builds: doubles are aligned to 8 bytes in both, so both
# write the 2632-byte image and refuse the 2368-byte layout.
if(TNC_WINE)
  add_executable(deliverables_image_kind_host ${CMAKE_CURRENT_LIST_DIR}/image_kind_host.c)
  set_target_properties(deliverables_image_kind_host PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  target_link_libraries(deliverables_image_kind_host PRIVATE tarnic_tire_interface)
  add_test(NAME WindowsDll.InternalStateImageOfItsKind
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
            WINEPATH=$<TARGET_FILE_DIR:tarnic_tire_interface>
            ${TNC_WINE} $<TARGET_FILE:deliverables_image_kind_host> ${CMAKE_SOURCE_DIR}/tests/data/tyre_car_fittyp62.tir 2632)
endif()

# The counter kind: atomic in the x64 DLL, plain in the 32-bit one.
if(TNC_PLAIN_COUNTER)
  set(tnc_atomic OFF)
else()
  set(tnc_atomic ON)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(tnc_symbol_prefix _)
else()
  set(tnc_symbol_prefix "")
endif()
add_test(NAME WindowsDll.HasTheCounterOfItsBuild
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:tarnic_tire_interface>
          -DATOMIC=${tnc_atomic} -DPREFIX=${tnc_symbol_prefix} -P ${CMAKE_CURRENT_LIST_DIR}/check_counter_kind.cmake)
