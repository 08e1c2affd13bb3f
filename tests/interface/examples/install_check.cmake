# Installs the build into a fresh prefix and uses it as a host would, with no library path set:
# a CMake project asking find_package(tarnic 1.0) and a program built from pkg-config's flags,
# each making a tyre from both installed sample tyre property files (car and motorcycle); a
# project asking for the release name's version (refused); every installed example source built
# through the CMake package with the reference's two lines, and with the reference's pkg-config
# line alone and run without an argument; and the installed demo host, also moved elsewhere and
# run without an argument.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DEXAMPLE_HOSTS_DIR=... -DGENERATOR=...
#         -DC_COMPILER=... -DCXX_COMPILER=... -DLIBDIR=... -DBINDIR=... -DDATADIR=... -DDOCDIR=...
#         [-DPKG_CONFIG=...] -P install_check.cmake

# command... => run with no library path in the environment; stops the script on failure
function(run_checked what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run_checked("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
set(samples ${prefix}/${DATADIR}/tarnic/tyre_car_fittyp62.tir ${prefix}/${DATADIR}/tarnic/tyre_motorcycle_fittyp62.tir)

run_checked("find_package(tarnic 1.0)" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer
            -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix})
run_checked("consumer build" ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run_checked("consumer run" ${WORK_DIR}/consumer/consumer ${samples})

# Every installed example source built through the CMake package with the reference's two lines
# alone: the C hosts that use <math.h> get the mathematics library from the package's target, as
# from the pkg-config flags. The demo host built so runs without an argument.
file(GLOB installed_sources ${prefix}/${DOCDIR}/examples/*.c ${prefix}/${DOCDIR}/examples/*.cpp)
list(LENGTH installed_sources count)
if(count LESS 5)
  message(FATAL_ERROR "only ${count} example sources installed: ${installed_sources}")
endif()
run_checked("example hosts: find_package(tarnic 1.0)" ${CMAKE_COMMAND} -S ${EXAMPLE_HOSTS_DIR}
            -B ${WORK_DIR}/example_hosts -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
            -DEXAMPLES_DIR=${prefix}/${DOCDIR}/examples)
run_checked("example hosts built through the package" ${CMAKE_COMMAND} --build ${WORK_DIR}/example_hosts)
run_checked("demo host built through the package, run" ${WORK_DIR}/example_hosts/demo_host)

execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer_2020
                -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
                -Dwanted_version=2020.2
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "find_package(tarnic 2020.2) accepted the package: its version is not the library's")
endif()

if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/${LIBDIR}/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs tarnic OUTPUT_VARIABLE flags
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  execute_process(COMMAND ${PKG_CONFIG} --modversion tarnic OUTPUT_VARIABLE version
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know the installed tarnic")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run_checked("pkg-config build" ${C_COMPILER} ${CONSUMER_DIR}/consumer.c
              "-DTNC_PACKAGE_VERSION=\"${version}\"" ${flags} -o ${WORK_DIR}/pc_consumer)
  run_checked("pkg-config consumer run" ${WORK_DIR}/pc_consumer ${samples})

  # Each installed example source, built as the reference says, "cc host.c $(pkg-config --cflags
  # --libs tarnic)" (the C++ host with the C++ compiler), in a directory of its own and run there
  # without an argument: it reads the installed sample car tyre, which lies elsewhere.
  file(GLOB examples ${prefix}/${DOCDIR}/examples/*.c ${prefix}/${DOCDIR}/examples/*.cpp)
  list(LENGTH examples count)
  if(count LESS 5)
    message(FATAL_ERROR "only ${count} example sources installed: ${examples}")
  endif()
  foreach(example IN LISTS examples)
    get_filename_component(name ${example} NAME)
    set(compiler ${C_COMPILER})
    if(name MATCHES "\\.cpp$")
      set(compiler ${CXX_COMPILER})
    endif()
    set(directory ${WORK_DIR}/built_examples/${name})
    file(MAKE_DIRECTORY ${directory})
    execute_process(COMMAND ${compiler} ${example} ${flags} WORKING_DIRECTORY ${directory}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name} does not build with the reference's line (${rc}):\n${out}\n${err}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${directory}/a.out
                    WORKING_DIRECTORY ${directory} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}, built with the reference's line, failed without an argument (${rc}):\n${out}\n${err}")
    endif()
    # The demo host, which says which file it reads, read the installed sample.
    if(name STREQUAL "demo_host.c")
      string(REGEX MATCH "tyre file ([^\n]*)" line "${out}")
      file(REAL_PATH "${CMAKE_MATCH_1}" used_real)
      file(REAL_PATH "${prefix}/${DATADIR}/tarnic/tyre_car_fittyp62.tir" expected_real)
      if(NOT used_real STREQUAL expected_real)
        message(FATAL_ERROR "${name}, built with the reference's line, read ${CMAKE_MATCH_1}, not the installed sample")
      endif()
    endif()
    message(STATUS "${name} built with the reference's line and run: ok")
  endforeach()
  # Given a tyre property file, it reads that one.
  set(given ${WORK_DIR}/elsewhere/tyre_car_fittyp62.tir)
  file(COPY ${prefix}/${DATADIR}/tarnic/tyre_car_fittyp62.tir DESTINATION ${WORK_DIR}/elsewhere)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${WORK_DIR}/built_examples/demo_host.c/a.out
                  ${given} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "tyre file ${given}\n" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the demo host built with the reference's line, given ${given}, failed or read another (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "demo host built with the reference's line, given a tyre file: ok")
endif()

run_checked("installed demo host" ${prefix}/${BINDIR}/tarnic_demo_host ${prefix}/${DATADIR}/tarnic/tyre_car_fittyp62.tir)

# Without an argument the demo host reads the tyre file installed beside it, wherever the tree
# lies: moved to another place and started from another directory, it finds the moved file.
set(moved ${WORK_DIR}/moved)
file(RENAME ${prefix} ${moved})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${moved}/${BINDIR}/tarnic_demo_host
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the moved demo host without an argument failed (${rc}):\n${out}\n${err}")
endif()
string(REGEX MATCH "tyre file ([^\n]*)" line "${out}")
set(used "${CMAKE_MATCH_1}")
file(REAL_PATH "${used}" used_real)
file(REAL_PATH "${moved}/${DATADIR}/tarnic/tyre_car_fittyp62.tir" expected_real)
if(NOT used_real STREQUAL expected_real)
  message(FATAL_ERROR "the moved demo host read ${used}, not the tyre file beside it (${expected_real})")
endif()
message(STATUS "moved demo host without an argument: ok")
file(REMOVE_RECURSE ${WORK_DIR})
