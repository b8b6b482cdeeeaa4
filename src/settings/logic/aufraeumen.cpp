/*
 * Writes a shell script that deletes the program file after the program has ended, and starts it
 * as a process of its own. AufraeumSkriptStarten first has TempDateiName create the file and notes
 * its path in the order; AufraeumSkript needs that path, because the script deletes itself at the
 * end. ShWort quotes each path for the shell.
 */
#include "settings/logic/aufraeumen.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include "core/fehler.h"

namespace {

QString zufallsTeil()
{
    // The array's size includes the closing zero byte, hence the - 1 where a character is drawn.
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString teil;
    for (int i = 0; i < 20; ++i)
        teil += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(int(sizeof zeichen) - 1)]);
    return teil;
}

} // namespace

// Finds the name and creates the file in one step: O_EXCL makes open fail when the name is taken,
// and just that case is tried again, up to 100 times. `ordner` must end with a slash, as the name
// is appended directly.
QString TempDateiName(const QString &endung, QFile &datei, const QString &ordner)
{
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QString pfad = ordner + QStringLiteral("uis") + zufallsTeil() + endung;
        const int fd =
            ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            throw EFehler(Fehlertext::ausErrno(errno));
        // Once opened, `datei` owns the descriptor and closes it; if that fails, it is still ours
        // to close and the new file to remove.
        if (!datei.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(QFile::encodeName(pfad).constData());
            throw EFehler(Fehlertext::ZugriffVerweigert);
        }
        return pfad;
    }
    throw EFehler(Fehlertext::ausErrno(EEXIST));
}

QByteArray ShWort(const QString &text)
{
    QByteArray wort = QFile::encodeName(text);
    // A quote inside closes the word, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    wort.replace('\'', QByteArrayLiteral("'\\''"));
    return '\'' + wort + '\'';
}

QByteArray AufraeumSkript(const AufraeumAuftrag &a)
{
    const QString ordner = QFileInfo(a.programmDatei).absolutePath();
    QByteArray s;
    s += "#!/bin/sh\n"
         "# Sorvenix: removes the old program file once the program has ended.\n";
    s += "datei=" + ShWort(a.programmDatei) + "\n";
    s += "ordner=" + ShWort(ordner) + "\n";
    s += "skript=" + ShWort(a.skript) + "\n";
    s += "pid=" + QByteArray::number(a.pid) + "\n";
    // Both loops of the script count with the same n: with 10 tries and 4 spent waiting for the
    // process, 6 pauses remain for deleting. rm runs at least once if the file exists, and rmdir
    // removes the folder only when it is empty.
    s += "versuche=" + QByteArray::number(a.versuche) + "\n";
    s += "pause=" + QByteArray::number(a.pause) + "\n";
    // A process that has ended but was not yet reaped by its parent still
    // answers kill -0; /proc tells such a zombie apart.
    s += "laeuft() {\n"
         "    [ \"$pid\" -gt 0 ] && kill -0 \"$pid\" 2>/dev/null || return 1\n"
         "    if [ -r \"/proc/$pid/stat\" ] && read -r zeile < \"/proc/$pid/stat\"; then\n"
         "        zustand=${zeile##*) }\n"
         "        [ \"${zustand%% *}\" != Z ] || return 1\n"
         "    fi\n"
         "    return 0\n"
         "}\n"
         "n=0\n"
         "while laeuft && [ \"$n\" -lt \"$versuche\" ]; do\n"
         "    n=$((n + 1)); sleep \"$pause\"\n"
         "done\n"
         "while [ -e \"$datei\" ] || [ -L \"$datei\" ]; do\n"
         "    rm -f -- \"$datei\" 2>/dev/null\n"
         "    { [ -e \"$datei\" ] || [ -L \"$datei\" ]; } || break\n"
         "    [ \"$n\" -lt \"$versuche\" ] || break\n"
         "    n=$((n + 1)); sleep \"$pause\"\n"
         "done\n"
         "rmdir -- \"$ordner\" 2>/dev/null\n"
         "rm -f -- \"$skript\"\n";
    return s;
}

void AufraeumSkriptStarten(AufraeumAuftrag &auftrag, const QString &ordner)
{
    QFile datei;
    auftrag.skript = TempDateiName(QStringLiteral(".sh"), datei, ordner);
    const QByteArray text = AufraeumSkript(auftrag);
    // write() may just fill the buffer, so a full disk can first show in flush().
    const bool geschrieben = datei.write(text) == text.size() && datei.flush();
    datei.close();
    if (!geschrieben) {
        QFile::remove(auftrag.skript);
        throw EFehler(Fehlertext::PlatteVoll);
    }
    // The script runs from the temporary folder, never from the folder it empties.
    if (::chdir(QFile::encodeName(ordner).constData()) != 0)
        throw EFehler(Fehlertext::ausErrno(errno));
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {auftrag.skript}, ordner))
        QFile::remove(auftrag.skript);
}
