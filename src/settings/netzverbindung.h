#pragma once

// The program's network operations: the connected-state query, the HTTP
// probe and the downloads. Every request waits in a local event loop, so the
// windows keep painting and handling input while it runs; a caller that must
// not be started twice disables its control meanwhile. Redirects are never
// followed: the maker's server answers the program's fixed paths directly.
// Each call returns its outcome together with the reason of a failure. No
// request object outlives its call, and none is made before the first one:
// the platform's connection monitor loads on the first IstOnline.

#include <functional>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

class Netzverbindung
{
public:
    Netzverbindung() = default;
    Netzverbindung(const Netzverbindung &) = delete; // one running download, one cancel
    Netzverbindung &operator=(const Netzverbindung &) = delete;

    // Base address of the maker's web server: SORVENIX_SERVER when set, else
    // the build's default. No trailing "/".
    static QString Server();
    // The server's address for a path such as "/downloads/verinfos.svx".
    static QUrl Adresse(const QString &pfad);

    // Time-outs in milliseconds: a HEAD in all, a download that receives
    // nothing, a download in all (a server that sends a byte now and then
    // must not keep it going for ever; the installer's, which the user can
    // cancel), the version list and its signature together, probes
    // included, and the news page until it has loaded. Tests shorten them.
    struct Zeiten
    {
        int kopf = 10000;
        int stillstand = 30000;
        int gesamt = 30 * 60 * 1000;
        int liste = 30000;
        int seite = 30000;
    };
    Zeiten zeiten;

    // What a request brought: `daten` is the body of a download into memory;
    // `grund` says in German why it failed, for the details of the message
    // that reports it (empty after a success).
    struct Ergebnis
    {
        bool ok = false;
        QByteArray daten;
        QString grund;
        explicit operator bool() const { return ok; }
    };

    // (received bytes, total bytes or -1 while unknown)
    using Fortschritt = std::function<void(qint64 empfangen, qint64 gesamt)>;

    // A deadline for every request of `netz` while it lives: each HEAD and
    // download ends when it runs out, whatever its own time-outs allow, and
    // one started after it ran out fails at once. Nested deadlines keep the
    // earlier end.
    class Frist
    {
    public:
        Frist(Netzverbindung &netz, int ms);
        ~Frist();
        Frist(const Frist &) = delete;
        Frist &operator=(const Frist &) = delete;

    private:
        Netzverbindung &netz;
        QDeadlineTimer vorher;
    };

    // Whether the machine has a network connection at all; no server is asked.
    bool IstOnline() const;
    // Replaces the platform query of IstOnline (tests); an empty function
    // restores it.
    void setzeOnlineAbfrage(std::function<bool()> abfrage) { onlineAbfrage = std::move(abfrage); }

    // One HEAD request; ok only when the answer is status 200.
    Ergebnis UrlErreichbar(const QUrl &url) const;

    // Downloads url into ziel: only a status 200 counts, a body larger than
    // `grenze` bytes (if grenze >= 0) is refused, and a transfer that
    // receives nothing for the stall time-out is ended. The body goes to a
    // temporary file beside ziel that replaces it only when the whole body
    // arrived and is on the disk, so a failed download (the network's or the
    // disk's) leaves ziel as it was and nothing beside it. A symbolic link at
    // ziel is replaced, never followed. `fortschritt` is called for every
    // piece.
    Ergebnis HerunterladenMitFortschritt(const QUrl &url, const QString &ziel, qint64 grenze,
                                         const Fortschritt &fortschritt = {});

    // As above, but first asks IstOnline and probes url with UrlErreichbar,
    // and shows the busy cursor while the transfer runs. Ok when ziel exists
    // after a complete download.
    Ergebnis Herunterladen(const QUrl &url, const QString &ziel, qint64 grenze = -1,
                           const Fortschritt &fortschritt = {});

    // As Herunterladen, but the body (at most `grenze` bytes) stays in
    // memory, in `daten`: nothing is written to any folder.
    Ergebnis HerunterladenInSpeicher(const QUrl &url, qint64 grenze);

    // Ends the download that runs now (its event loop lets the user click);
    // the download then fails and leaves nothing behind.
    void abbrechen();

private:
    class Abruf; // one GET while it runs

    Ergebnis laden(const QUrl &url, const QString &ziel, qint64 grenze, const Fortschritt &fortschritt);
    Ergebnis geprueftLaden(const QUrl &url, const QString &ziel, qint64 grenze, const Fortschritt &fortschritt);
    // `ms` cut down to what is left of the deadline; 0 when it ran out.
    int begrenzt(int ms) const;

    std::function<bool()> onlineAbfrage;
    QDeadlineTimer fristEnde{QDeadlineTimer::Forever}; // the deadline that holds now
    Abruf *laufend = nullptr;
};
