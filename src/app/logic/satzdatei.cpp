#include "app/logic/satzdatei.h"

#include <cerrno>

#include <QFile>
#include <QSaveFile>

#include "app/logic/fehler.h"

namespace SatzDatei {

namespace {

Schreiber &aktuellerSchreiber()
{
    static Schreiber s;
    return s;
}

QString fehlerVon(const QFileDevice &datei, int err)
{
    if (datei.error() == QFileDevice::PermissionsError)
        return Fehlertext::ZugriffVerweigert;
    return Fehlertext::ausErrno(err);
}

} // namespace

void setzeSchreiber(Schreiber schreiber) { aktuellerSchreiber() = std::move(schreiber); }

QByteArray lesen(const QString &pfad, int groesse, QByteArray *gelesen)
{
    QFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::ReadOnly))
        throw EFehler(fehlerVon(datei, errno));
    errno = 0;
    QByteArray satz = datei.read(groesse);
    const int err = errno;
    if (satz.size() != groesse) {
        if (gelesen) {
            *gelesen = satz;
            gelesen->append(QByteArray(groesse - satz.size(), '\0'));
        }
        if (datei.error() != QFileDevice::NoError)
            throw EFehler(fehlerVon(datei, err));
        throw EFehler(Fehlertext::LesenHinterEnde);
    }
    return satz;
}

void schreiben(const QString &pfad, const QByteArray &satz)
{
    QSaveFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::WriteOnly))
        throw EFehler(fehlerVon(datei, errno));
    errno = 0;
    const Schreiber &schreiber = aktuellerSchreiber();
    const qint64 n = schreiber ? schreiber(datei, satz) : datei.write(satz);
    if (n != satz.size()) {
        const int err = errno ? errno : ENOSPC;
        datei.cancelWriting();
        datei.commit();
        throw EFehler(Fehlertext::ausErrno(err));
    }
    errno = 0;
    if (!datei.commit())
        throw EFehler(fehlerVon(datei, errno ? errno : ENOSPC));
}

} // namespace SatzDatei
