#pragma once

// The program's folders, filled once at start-up and read-only afterwards.
// Every folder ends in "/".

#include <QString>

extern QString ProgPfad;
extern QString DatenPfad;
extern QString TempPfad;
extern QString HilfeDatei;

// Shell special folders by their classic number (26: per-user application
// data). No trailing separator; empty when the folder is unknown.
inline constexpr int CSIDL_APPDATA = 26;
QString SpezialOrdner(int csidl);

// The system's folder for temporary files, ending in "/"; "/tmp/" when TMPDIR
// names a missing folder or the path would not fit the classic 255-character
// buffer.
QString TempOrdner();
