#pragma once

// The update check group of the options window as the tests see it, and
// the maker whose signed files the local server publishes.

#include <QString>
#include <QWidget>

#include "settings/logic/signatur.h"
#include "testserver.h"
#include "testumgebung.h"

// The panel states of the check group: PProof, PVersAnzeige, PBlau, PLos.
inline QString Zustand(QWidget *w)
{
    QString z;
    for (const char *name : {"PProof", "PVersAnzeige", "PBlau", "PLos"})
        z += kind<QWidget>(w, name)->isVisibleTo(w) ? QLatin1Char('x') : QLatin1Char('-');
    return z;
}
inline const QString VorPruefung = QStringLiteral("x-x-");
inline const QString Gleich = QStringLiteral("-xx-");
inline const QString Anders = QStringLiteral("-x-x");

// The maker of the tests: its key signs the version lists and installers the
// local server publishes; the options window is told to take this key.
class TestHersteller
{
public:
    TestHersteller() { Signatur::NeuesPaar(oeffentlich, geheim); }

    // The list as "/downloads/verinfos.svx" with its signature beside it.
    void liste(TestServer &server, const QByteArray &daten) const { liste(server, antwort(daten)); }
    void liste(TestServer &server, const TestServer::Antwort &antwort) const
    {
        server.setze(QStringLiteral("/downloads/verinfos.svx"), antwort);
        server.setze(QStringLiteral("/downloads/verinfos.svx.sig"), 200,
                     Signatur::VersionslisteSignieren(antwort.koerper, geheim));
    }
    // An installer signed for `version`, as the maker's tool makes it.
    QByteArray installer(const QByteArray &inhalt, const QString &version = QStringLiteral("1.4")) const
    {
        const QByteArray mitVersion = Signatur::MitVersion(inhalt, version);
        return mitVersion + Signatur::Signieren(mitVersion, geheim);
    }

    Signatur::OeffentlicherSchluessel oeffentlich{};
    Signatur::GeheimerSchluessel geheim{};

private:
    static TestServer::Antwort antwort(const QByteArray &koerper)
    {
        TestServer::Antwort a;
        a.koerper = koerper;
        return a;
    }
};
