# The include probes: an include that runs against the layers stops the build.
#
# A probe is a source of one line, an include, compiled as a file of a layer
# is: an object library, left out of the build, that links the layer's
# library and so sees the headers of that layer's view and of the layers
# below it, and nothing else.  Its test builds it.  A refused include must
# end the build with "No such file or directory" for that very header (clang
# says "file not found"); a seen one must build, which shows that the probe
# itself compiles and that a refusal is the view's doing.

set(CADENT_PROBE_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/layer_probes)

# cadent_include_probe(NAME LIBRARY HEADER REFUSED|SEEN)
function(cadent_include_probe name library header verdict)
  set(source ${CADENT_PROBE_SOURCES}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(probe_${name} PRIVATE ${library})
  set(test LayerProbe.${name})
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${name})
  # The probes build in the one build tree, one at a time.
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK cadent_build_tree TIMEOUT 120)
  if(verdict STREQUAL "REFUSED")
    string(REPLACE "." "\\." pattern ${header})
    set_tests_properties(${test} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory;'${pattern}' file not found")
  elseif(NOT verdict STREQUAL "SEEN")
    message(FATAL_ERROR "include probe ${name}: REFUSED or SEEN, not ${verdict}")
  endif()
endfunction()

# CADENTLP stands on the shared screens beside CADENT: none of CADENT's states.
cadent_include_probe(PrinterSeesNoCadentState cadent_printer cadent/program.h REFUSED)
cadent_include_probe(PrinterSeesTheSharedScreens cadent_printer screens/after_entry.h SEEN)
# The shared screens know neither program: no CADENT profile, no cipher-file
# state, nothing of CADENTLP.
cadent_include_probe(SharedScreensSeeNoCadentProfile cadent_screens cadent/profiles.h REFUSED)
cadent_include_probe(SharedScreensSeeNoCipherFileState cadent_screens cadent/erase_rename.h REFUSED)
cadent_include_probe(SharedScreensSeeNoPrinterProgram cadent_screens printer/program.h REFUSED)
# CADENT stands beside CADENTLP, not on it.
cadent_include_probe(CadentSeesNoPrinterProgram cadent_cadent printer/program.h REFUSED)
