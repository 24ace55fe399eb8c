# Probes of the layers: each is a one-line source that includes a header its library must
# not see, built on demand by a test that passes only when the build stops at that include
# with "No such file or directory".  A probe that builds means an arrow runs back up.
# cadent_layer_probe(NAME LIBRARY HEADER)
function(cadent_layer_probe name library header)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}.cpp)
  file(WRITE ${source} "// A probe of the layers: this include must not build.\n#include \"${header}\"\n")
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_probe_${name} PRIVATE ${library})
  add_test(NAME LayerProbe.${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
  # One build at a time in the build folder.
  set_tests_properties(LayerProbe.${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${header}: No such file or directory"
    RESOURCE_LOCK build_folder TIMEOUT 120)
endfunction()

# The index program's engine sees neither its screens nor its command line, and its text
# sees neither.
cadent_layer_probe(seeker_engine_includes_a_screen cadent_seeker_engine seeker/screens/seeker_flow.h)
cadent_layer_probe(seeker_engine_includes_the_command_line cadent_seeker_engine seeker/cli/command_line.h)
cadent_layer_probe(seeker_engine_includes_its_text cadent_seeker_engine seeker/report/index_text.h)
cadent_layer_probe(seeker_report_includes_a_screen cadent_seeker_report seeker/screens/index_pages.h)
cadent_layer_probe(seeker_screens_include_the_command_line cadent_seeker_screens seeker/cli/command_line.h)

# CADENTLP stands on the shared screens beside CADENT, and sees none of CADENT's states; the
# shared screens know neither program: no CADENT profile, no cipher-file state, nothing of
# CADENTLP; and CADENT stands beside CADENTLP, not on it.
cadent_layer_probe(printer_includes_a_cadent_state cadent_printer cadent/program.h)
cadent_layer_probe(screens_include_a_cadent_profile cadent_screens cadent/profiles.h)
cadent_layer_probe(screens_include_a_cipher_file_state cadent_screens cadent/erase_rename.h)
cadent_layer_probe(screens_include_the_printer_program cadent_screens printer/program.h)
cadent_layer_probe(cadent_includes_the_printer_program cadent_cadent printer/program.h)
