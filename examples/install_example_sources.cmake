# Install step of the example sources that the reference shows: each is installed with the path of
# the installed sample car tyre as its default tyre property file, so that it builds with nothing
# but the compiler line of the reference. The path is known only when installing: the prefix may
# be given then (cmake --install --prefix); file(INSTALL) adds DESTDIR.
#
# Set before including: tnc_sources (file names), tnc_source_dir, tnc_staging_dir (a directory of
# the build tree), tnc_docdir (where the sources go) and tnc_sample (the sample's file), each of
# the last two relative to the prefix or absolute.

# path relative to the prefix or absolute => absolute
function(tnc_installed_path path out)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
  endif()
endfunction()

tnc_installed_path("${tnc_sample}" sample)
tnc_installed_path("${tnc_docdir}" destination)
# the path as the text of a C string literal
string(REPLACE "\\" "\\\\" literal "${sample}")
string(REPLACE "\"" "\\\"" literal "${literal}")

set(staged "")
foreach(source IN LISTS tnc_sources)
  file(READ "${tnc_source_dir}/${source}" text)
  string(REGEX MATCHALL "#define TNC_EXAMPLE_TYRE_FILE \"[^\"\n]*\"" defaults "${text}")
  list(LENGTH defaults count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${source} does not define TNC_EXAMPLE_TYRE_FILE once: its default cannot be set")
  endif()
  string(REPLACE "${defaults}" "#define TNC_EXAMPLE_TYRE_FILE \"${literal}\"" text "${text}")
  file(WRITE "${tnc_staging_dir}/${source}" "${text}")
  list(APPEND staged "${tnc_staging_dir}/${source}")
endforeach()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES ${staged})
