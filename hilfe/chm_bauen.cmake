# Runs chmcmd on Sorvenix.hhp in ORDNER and fails when the result can't be trusted.
# chmcmd exits with 0 even when it rejects the project ("context ... not found")
# and then writes no file, and it only warns about links to missing files; both
# must stop the build instead of leaving an old or broken help file behind.
#
# Call: cmake -DCHMCMD=/usr/bin/chmcmd -DORDNER=<copy of the sources> -P chm_bauen.cmake

if(NOT CHMCMD OR NOT ORDNER)
  message(FATAL_ERROR "chm_bauen.cmake braucht -DCHMCMD=... und -DORDNER=...")
endif()

file(REMOVE "${ORDNER}/Sorvenix.chm")
execute_process(
  COMMAND "${CHMCMD}" Sorvenix.hhp
  WORKING_DIRECTORY "${ORDNER}"
  RESULT_VARIABLE ergebnis
  OUTPUT_VARIABLE ausgabe
  ERROR_VARIABLE ausgabe)

if(NOT ergebnis EQUAL 0
   OR ausgabe MATCHES "corrupt|Error|Warning"
   OR NOT EXISTS "${ORDNER}/Sorvenix.chm")
  message(FATAL_ERROR
    "chmcmd konnte die Hilfe-Datei Sorvenix.chm nicht fehlerfrei bauen "
    "(Rückgabewert ${ergebnis}). Ausgabe von chmcmd:\n${ausgabe}")
endif()
