# The include probes: a one-line source that includes `header`, compiled
# against the include view of a layer's library (its folders of links and
# those of the layers below), must fail for want of that header (FAILS), or
# compile (BUILDS: the probe itself works).  A layer that came to see a
# header above or beside it would make a FAILS probe fail.
function(cadent_include_probe name library header expect)
  get_property(views GLOBAL PROPERTY CADENT_VIEWS_${library})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/include_probes/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  list(TRANSFORM views PREPEND -I)
  add_test(NAME IncludeProbe.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -DCADENT_VERSION="probe" ${views}
      ${source})
  if(expect STREQUAL "FAILS")
    string(REPLACE "." "[.]" pattern "${header}")
    set_tests_properties(IncludeProbe.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory|'${pattern}' file not found")
  endif()
endfunction()

# The screen model sees no terminal; the operating-system layer neither the console nor the
# terminal; the devices neither the terminal nor the runner.
cadent_include_probe(TheScreenModelSeesNoTerminal cadent_console terminal/curses_terminal.h FAILS)
cadent_include_probe(OsSeesNoConsole cadent_os console/console.h FAILS)
cadent_include_probe(OsSeesNoTerminal cadent_os terminal/curses_terminal.h FAILS)
cadent_include_probe(DevicesSeeNoTerminal cadent_devices terminal/key_decoder.h FAILS)
cadent_include_probe(DevicesSeeNoRunner cadent_devices runner/program_main.h FAILS)
cadent_include_probe(DevicesSeeTheOs cadent_devices os/signals.h BUILDS)
cadent_include_probe(TheRunnerSeesTheTerminal cadent_runner terminal/curses_terminal.h BUILDS)


# The index program's engine sees neither its screens nor its command line, nor the text it
# writes; that text sees no screen; the screens do not see the command line.
cadent_include_probe(SeekerEngineSeesNoScreen cadent_seeker_engine seeker/screens/seeker_flow.h FAILS)
cadent_include_probe(SeekerEngineSeesNoCommandLine cadent_seeker_engine seeker/cli/command_line.h FAILS)
cadent_include_probe(SeekerEngineSeesNoText cadent_seeker_engine seeker/report/index_text.h FAILS)
cadent_include_probe(SeekerTextSeesNoScreen cadent_seeker_report seeker/screens/index_pages.h FAILS)
cadent_include_probe(SeekerScreensSeeNoCommandLine cadent_seeker_screens seeker/cli/command_line.h FAILS)

# CADENTLP stands on the shared screens beside CADENT, and sees none of CADENT's states; the
# shared screens know neither program: no CADENT profile, no cipher-file state, nothing of
# CADENTLP; and CADENT stands beside CADENTLP, not on it.
cadent_include_probe(PrinterSeesNoCadentState cadent_printer cadent/program.h FAILS)
cadent_include_probe(SharedScreensSeeNoCadentProfile cadent_screens cadent/profiles.h FAILS)
cadent_include_probe(SharedScreensSeeNoCipherFileState cadent_screens cadent/erase_rename.h FAILS)
cadent_include_probe(SharedScreensSeeNoPrinterProgram cadent_screens printer/program.h FAILS)
cadent_include_probe(CadentSeesNoPrinterProgram cadent_cadent printer/program.h FAILS)
