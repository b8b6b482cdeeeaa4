#include "settings/logic/herausgabe.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>

#include "files/ansi.h"
#include "core/fehler.h"
#include "settings/logic/natrium.h"
#include "settings/logic/verinfo.h"

namespace Herausgabe {

namespace {

QString systemText(int fehler) { return QString::fromLocal8Bit(std::strerror(fehler)); }

QString dateiFehler(const QString &pfad, const QString &was, const QString &grund)
{
    return QStringLiteral("Die Datei \"%1\" %2: %3").arg(pfad, was, grund);
}

} // namespace

QByteArray VersionsSatz(const QString &version, const QDate &datum)
{
    if (!datum.isValid())
        throw EFehler(QStringLiteral("Das Datum ist ungültig."));
    if (version.isEmpty() || version.size() > 12)
        throw EFehler(QStringLiteral("Die Version muss 1 bis 12 Zeichen lang sein."));
    if (VonAnsi(NachAnsi(version)) != version)
        throw EFehler(QStringLiteral("Die Version enthält Zeichen, die es in Windows-1252 nicht gibt."));
    return VerInfo::Satz(double(QDate(1899, 12, 30).daysTo(datum)), version);
}

void GeheimSchreiben(const QString &pfad, const Signatur::GeheimerSchluessel &geheim)
{
    NatriumBereit();
    const int fd =
        ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw EFehler(dateiFehler(pfad, QStringLiteral("kann nicht neu angelegt werden"), systemText(errno)));
    QFile datei;
    datei.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    QByteArray text = QByteArray(reinterpret_cast<const char *>(geheim.data()), int(geheim.size())).toHex() + '\n';
    const bool ok = datei.write(text) == text.size() && datei.flush() && ::fsync(fd) == 0;
    sodium_memzero(text.data(), size_t(text.size()));
    datei.close();
    if (!ok) {
        QFile::remove(pfad);
        throw EFehler(dateiFehler(pfad, QStringLiteral("konnte nicht geschrieben werden"), systemText(errno)));
    }
}

Signatur::GeheimerSchluessel GeheimLesen(const QString &pfad)
{
    NatriumBereit();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw EFehler(dateiFehler(pfad, QStringLiteral("kann nicht gelesen werden"), datei.errorString()));
    QByteArray text = datei.read(1024).trimmed();
    Signatur::GeheimerSchluessel geheim{};
    const bool hex = text.size() == 2 * int(geheim.size()) &&
                     std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uchar(c)) != 0; });
    const QByteArray roh = hex ? QByteArray::fromHex(text) : QByteArray();
    sodium_memzero(text.data(), size_t(text.size()));
    if (!hex)
        throw EFehler(dateiFehler(pfad, QStringLiteral("ist keine Schlüssel-Datei"),
                                  QStringLiteral("erwartet sind 128 Hex-Ziffern")));
    std::copy(roh.begin(), roh.end(), geheim.begin());
    // The public half stored in the key must be the one its seed gives.
    Signatur::OeffentlicherSchluessel oeffentlich{};
    Signatur::GeheimerSchluessel neu{};
    crypto_sign_seed_keypair(oeffentlich.data(), neu.data(), geheim.data());
    const bool stimmig = sodium_memcmp(neu.data(), geheim.data(), neu.size()) == 0;
    sodium_memzero(neu.data(), neu.size());
    if (!stimmig)
        throw EFehler(dateiFehler(pfad, QStringLiteral("ist keine Schlüssel-Datei"),
                                  QStringLiteral("der öffentliche Teil passt nicht zum geheimen")));
    return geheim;
}

void DateiSignieren(const QString &pfad, const QString &version, const Signatur::GeheimerSchluessel &geheim)
{
    VersionsSatz(version, QDate(2000, 1, 1)); // the version's own checks, with their messages
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw EFehler(dateiFehler(pfad, QStringLiteral("kann nicht gelesen werden"), datei.errorString()));
    if (datei.size() + Signatur::Laenge > Signatur::HoechstGroesse)
        throw EFehler(dateiFehler(pfad, QStringLiteral("wird nicht signiert"),
                                  QStringLiteral("sie ist größer als ein Installer sein darf (256 MiB)")));
    const QByteArray inhalt = datei.readAll();
    datei.close();
    if (Signatur::Gueltig(inhalt, Signatur::OeffentlicherTeil(geheim)))
        throw EFehler(dateiFehler(pfad, QStringLiteral("wird nicht signiert"),
                                  QStringLiteral("sie trägt schon eine Signatur dieses Schlüssels")));
    const QByteArray mitVersion = Signatur::MitVersion(inhalt, version);
    QSaveFile ziel(pfad);
    const QByteArray signatur = Signatur::Signieren(mitVersion, geheim);
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(mitVersion) != mitVersion.size() ||
        ziel.write(signatur) != signatur.size() || !ziel.commit())
        throw EFehler(dateiFehler(pfad, QStringLiteral("konnte nicht geschrieben werden"), ziel.errorString()));
}

void VersionslisteSignieren(const QString &pfad, const Signatur::GeheimerSchluessel &geheim)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw EFehler(dateiFehler(pfad, QStringLiteral("kann nicht gelesen werden"), datei.errorString()));
    const QByteArray liste = datei.read(VerInfo::HoechstGroesse + 1);
    datei.close();
    if (liste.size() > VerInfo::HoechstGroesse || liste.size() < VerInfo::SatzGroesse)
        throw EFehler(dateiFehler(pfad, QStringLiteral("wird nicht signiert"),
                                  QStringLiteral("eine Versionsliste hat 24 Bytes bis 1 MiB")));
    const QString sigPfad = pfad + QStringLiteral(".sig");
    QSaveFile ziel(sigPfad);
    const QByteArray signatur = Signatur::VersionslisteSignieren(liste, geheim);
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(signatur) != signatur.size() || !ziel.commit())
        throw EFehler(dateiFehler(sigPfad, QStringLiteral("konnte nicht geschrieben werden"), ziel.errorString()));
}

} // namespace Herausgabe
