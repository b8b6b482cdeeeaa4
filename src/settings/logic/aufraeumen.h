#pragma once

// The clean-up after the installer has been started: a small POSIX sh script
// in the temporary folder removes the old program file once the program has
// ended, then the program folder when it is empty, then itself. The script
// is created exclusively under a random name, and every path stands in single
// quotes, so no file planted in the temporary folder and no character in a
// path (blank, quote, $, backtick, semicolon, line feed) changes what it does.

#include <QByteArray>
#include <QString>

class QFile;

// Creates a new empty file "uis" + 20 random letters and digits + `endung`
// in `ordner` (which ends in "/"), exclusively and without following a link,
// readable and writable by the owner only; leaves it open for writing in
// `datei` and returns its full path. Throws EFehler with the system's text.
QString TempDateiName(const QString &endung, QFile &datei, const QString &ordner);

// `text` as one sh word in single quotes; a ' inside becomes '\''.
QByteArray ShWort(const QString &text);

struct AufraeumAuftrag
{
    QString programmDatei; // the file to delete
    QString skript;        // the script's own path, deleted last
    qint64 pid = 0;        // the program's process, awaited first; 0 = none
    int versuche = 300;    // rounds of `pause` seconds before giving up
    int pause = 1;         // seconds
};

// The script's text. It waits until the process has ended and the file is
// gone, trying once per pause, for at most `versuche` rounds in all; then
// removes the file's folder if that is empty, and itself in any case. The
// file is tried at least once, whatever the limit.
QByteArray AufraeumSkript(const AufraeumAuftrag &auftrag);

// Writes the script for `auftrag` (its `skript` is set here) into `ordner`,
// makes `ordner` the working directory and starts the script with sh,
// without waiting. Throws EFehler when the script can't be written or the
// folder can't be entered; then nothing was started.
void AufraeumSkriptStarten(AufraeumAuftrag &auftrag, const QString &ordner);
