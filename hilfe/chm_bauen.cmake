# Runs chmcmd on Sorvenix.hhp in ORDNER and fails when the result can't be trusted.
# chmcmd exits with 0 even when it rejects the project ("context ... not found")
# and then writes no file, and it only warns about links to missing files; both
# must stop the build instead of leaving an old or broken help file behind.
#
# Call: cmake -DCHMCMD=/usr/bin/chmcmd -DORDNER=<copy of the sources> -P chm_bauen.cmake

cmake_minimum_required(VERSION 3.21)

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

# chmcmd also skips a line of hilfe_kontexte.h that it can't read without a word
# (a tab, a comment after the number), and the program would then find no page
# for that number. So every number of the header must be in the compiled map
# (#IVB: a byte count, then pairs of context number and string offset, all
# 32-bit little-endian), read back with chmls from the same package.
get_filename_component(chm_ordner "${CHMCMD}" DIRECTORY)
find_program(CHMLS NAMES chmls HINTS "${chm_ordner}" NO_CACHE)
if(NOT CHMLS)
  message(FATAL_ERROR "chmls (Debian-Paket fp-utils) fehlt; ohne es lässt sich die Hilfe-Datei nicht prüfen.")
endif()
file(REMOVE "${ORDNER}/ivb.bin")
execute_process(
  COMMAND "${CHMLS}" extract Sorvenix.chm "/#IVB" ivb.bin
  WORKING_DIRECTORY "${ORDNER}"
  OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS "${ORDNER}/ivb.bin")
  message(FATAL_ERROR "Sorvenix.chm enthält keine Zuordnung der Hilfe-Kontextnummern (#IVB).")
endif()

file(READ "${ORDNER}/ivb.bin" ivb HEX)
string(LENGTH "${ivb}" ivb_laenge)
set(im_verzeichnis "")
set(pos 8)
while(pos LESS ivb_laenge)
  string(SUBSTRING "${ivb}" ${pos} 8 wort)
  string(SUBSTRING "${wort}" 0 2 b0)
  string(SUBSTRING "${wort}" 2 2 b1)
  string(SUBSTRING "${wort}" 4 2 b2)
  string(SUBSTRING "${wort}" 6 2 b3)
  math(EXPR nummer "0x${b3}${b2}${b1}${b0}")
  list(APPEND im_verzeichnis ${nummer})
  math(EXPR pos "${pos} + 16")
endwhile()

file(STRINGS "${ORDNER}/hilfe_kontexte.h" definitionen REGEX "^#define")
set(fehlend "")
foreach(zeile IN LISTS definitionen)
  string(REGEX MATCH "[0-9]+[ \t]*$" nummer "${zeile}")
  string(STRIP "${nummer}" nummer)
  if(nummer STREQUAL "" OR NOT nummer IN_LIST im_verzeichnis)
    list(APPEND fehlend "${zeile}")
  endif()
endforeach()
if(fehlend OR NOT definitionen)
  message(FATAL_ERROR
    "Diese Hilfe-Kontextnummern fehlen in Sorvenix.chm: ${fehlend}\n"
    "Im Verzeichnis stehen: ${im_verzeichnis}")
endif()
