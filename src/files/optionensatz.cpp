#include "files/optionensatz.h"

#include <QFileInfo>

#include "files/ansi.h"
#include "files/satzdatei.h"
#include "core/ordner.h"

TOptionenSatz Optionen;

QString TOptionenSatz::StartDateiQuotenblatt() const
{
    return LeseKurzString(bytes, OffStartDateiQuotenblatt, GrStartDatei);
}
QString TOptionenSatz::StartDateiPlaner() const { return LeseKurzString(bytes, OffStartDateiPlaner, GrStartDatei); }
QString TOptionenSatz::EinsatzQuotenblatt() const { return LeseKurzString(bytes, OffEinsatzQuotenblatt, GrEinsatz); }
QString TOptionenSatz::EinsatzPlaner() const { return LeseKurzString(bytes, OffEinsatzPlaner, GrEinsatz); }
QString TOptionenSatz::TippAnzahl() const { return LeseKurzString(bytes, OffTippAnzahl, GrTippAnzahl); }

QString OptionenDateiPfad() { return DatenPfad + QStringLiteral("Optionen.osvx"); }

void OptionenLesen()
{
    const QString pfad = OptionenDateiPfad();
    if (!QFileInfo::exists(pfad))
        return;
    QByteArray gelesen;
    try {
        Optionen.bytes = SatzDatei::lesen(pfad, TOptionenSatz::Groesse, &gelesen);
    } catch (...) {
        if (gelesen.size() == TOptionenSatz::Groesse)
            Optionen.bytes = gelesen;
        throw;
    }
}

void OptionenSpeichern(const QString &startDateiQuotenblatt, const QString &startDateiPlaner,
                       const QString &einsatzQuotenblatt, const QString &einsatzPlaner, const QString &tippAnzahl)
{
    TOptionenSatz neu = Optionen;
    SchreibeKurzString(neu.bytes, TOptionenSatz::OffStartDateiQuotenblatt, TOptionenSatz::GrStartDatei,
                       startDateiQuotenblatt);
    SchreibeKurzString(neu.bytes, TOptionenSatz::OffStartDateiPlaner, TOptionenSatz::GrStartDatei, startDateiPlaner);
    SchreibeKurzString(neu.bytes, TOptionenSatz::OffEinsatzQuotenblatt, TOptionenSatz::GrEinsatz, einsatzQuotenblatt);
    SchreibeKurzString(neu.bytes, TOptionenSatz::OffEinsatzPlaner, TOptionenSatz::GrEinsatz, einsatzPlaner);
    SchreibeKurzString(neu.bytes, TOptionenSatz::OffTippAnzahl, TOptionenSatz::GrTippAnzahl, tippAnzahl);
    SatzDatei::schreiben(OptionenDateiPfad(), neu.bytes);
    Optionen = neu;
}

QString PfadKurz(const QString &pfad)
{
    constexpr int Sichtbar = 36;
    const QByteArray ansi = NachAnsi(pfad);
    if (ansi.size() >= Sichtbar)
        return QStringLiteral("...") + VonAnsi(ansi.right(Sichtbar));
    return VonAnsi(ansi);
}

QString StartDateiFehler(const QString &pfad)
{
    const QByteArray ansi = NachAnsi(pfad);
    if (ansi.size() > TOptionenSatz::GrStartDatei - 1)
        return QStringLiteral("Der Pfad der gewählten Datei ist %1 Zeichen lang. Als Startdatei kann ein Pfad "
                              "mit höchstens 255 Zeichen gespeichert werden.\r\rBitte wählen Sie eine Datei "
                              "mit einem kürzeren Pfad.")
            .arg(ansi.size());
    if (VonAnsi(ansi) != pfad)
        return QStringLiteral("Der Pfad der gewählten Datei enthält Zeichen, die als Startdatei nicht "
                              "gespeichert werden können.\r\rBitte wählen Sie eine Datei, deren Pfad nur "
                              "westeuropäische Zeichen enthält.");
    return QString();
}
