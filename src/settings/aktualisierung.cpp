// The update download and installation of the options window: the controls
// inside PLos, the download with its progress and the start of a verified
// installer, after which the program leaves a clean-up script behind and ends.

#include "settings/optionenfenster.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "core/fehler.h"
#include "core/ordner.h"
#include "core/programm.h"
#include "widgets/schutz.h"
#include "settings/logic/aufraeumen.h"
#include "settings/logic/ausfuehren.h"
#include "settings/logic/fortschritt.h"

namespace {

using Farbwert::Rot;
const QString InstallerPfad = QStringLiteral("/downloads/svxupgrade.exe");
// The file name of the download in DatenPfad. The messages below spell the same name out in their
// text, so a change has to reach them as well.
const QString InstallerName = QStringLiteral("Update.exe");

const QString TextDownloadOffline = QStringLiteral(
    "Für den Download der Installations-Datei muss eine Verbindung zum Internet bestehen.\r\rIch breche ab.");
const QString TextDownloadGescheitert =
    QStringLiteral("Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal .");
const QString TextSignatur =
    QStringLiteral("Die Installations-Datei hat die Prüfung ihrer Signatur nicht bestanden und wird nicht gestartet.");

QString TextFrage(const QString &ordner)
{
    return QStringLiteral("Um die Installation durchführen zu können, muss das Programm jetzt geschlossen werden. "
                          "Die Programm-Datei wird gelöscht und das Update gestartet. Wenn etwas schief läuft, "
                          "bitte das Update manuell durch Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
           ordner + QStringLiteral(" starten.") + QStringLiteral("\r\r") + QStringLiteral("Soll fortgefahren werden?");
}

QString TextAbgebrochen(const QString &ordner)
{
    return QStringLiteral("Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update manuell durch "
                          "Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
           ordner + QStringLiteral(" starten.") + QStringLiteral("\r\r") +
           QStringLiteral("Zuvor muss das Programm geschlossen und die Datei \"Sorvenix.exe\" ") +
           QStringLiteral("gelöscht werden.");
}

QString TextNichtGestartet(const QString &ordner)
{
    return QStringLiteral("Update konnte nicht gestartet werden. Bitte schließen Sie das Programm und starten Sie das "
                          "Update manuell durch Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
           ordner + QStringLiteral(".");
}

void Information(const QString &text) { Dialoge::zeige(Dialoge::Typ::Information, text, Dialoge::OK); }

QLabel *Hinweis(const QString &name, const QString &text, const QColor &farbe = Farbwert::Thema)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (farbe.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, farbe);
        l->setPalette(p);
    }
    return l;
}

} // namespace

// One record for the whole program, handed out by reference so that its values can be set before a
// download or installation. In AufraeumenUndBeenden an empty programmDatei, a pid not above 0 and
// an unset beenden stand for the running program itself.
TFOptionen::Installation &TFOptionen::installation()
{
    static Installation i;
    return i;
}

// Builds two frames inside PLos: PDown for the download and PInst for the installation. PInst
// stays hidden until DataProgress reports a complete download.
void TFOptionen::bauenLos()
{
    PDown = new QFrame;
    PDown->setObjectName(QStringLiteral("PDown"));
    BDown = new QPushButton(QStringLiteral("Download"));
    BDown->setObjectName(QStringLiteral("BDown"));
    Label10 = new QLabel;
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignCenter);
    Pro1 = new QProgressBar;
    Pro1->setObjectName(QStringLiteral("Pro1"));
    Pro1->setTextVisible(false);
    BalkenLeeren();
    BAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    BAbbrechen->setObjectName(QStringLiteral("BAbbrechen"));
    BAbbrechen->setToolTip(QStringLiteral("Download abbrechen"));
    // Enabled just for the time of a transfer, by InstallerLaden.
    BAbbrechen->setEnabled(false);
    auto *down = new QVBoxLayout(PDown);
    down->setContentsMargins(0, 0, 0, 0);
    down->addWidget(Hinweis(QStringLiteral("Label11"),
                            QStringLiteral("Nach Abschluss des Downloads wird der Button [Installieren] sichtbar.")));
    down->addWidget(BDown);
    down->addWidget(Label10);
    down->addWidget(Pro1);
    down->addWidget(BAbbrechen);

    PInst = new QFrame;
    PInst->setObjectName(QStringLiteral("PInst"));
    BitBtn3 = new QPushButton(QStringLiteral("Installieren"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    auto *inst = new QVBoxLayout(PInst);
    inst->setContentsMargins(0, 0, 0, 0);
    inst->addWidget(Hinweis(QStringLiteral("Label13"),
                            QStringLiteral("Wenn die Installation startet, wird das Programm beendet.   Das Update ist "
                                           "in das Programm- verzeichnis zu installieren."),
                            Rot));
    inst->addWidget(BitBtn3);
    PInst->hide();

    // The cast is unchecked: PLos must already have a QVBoxLayout when this runs.
    auto *los = static_cast<QVBoxLayout *>(PLos->layout());
    los->setContentsMargins(0, 0, 0, 0);
    los->addWidget(PDown);
    los->addWidget(PInst);
    los->addStretch(1);
    verbinde(BDown, &QPushButton::clicked, this, &TFOptionen::BDownClick);
    verbinde(BAbbrechen, &QPushButton::clicked, this, &TFOptionen::BAbbrechenClick);
    verbinde(BitBtn3, &QPushButton::clicked, this, &TFOptionen::BitBtn3Click);
}

void TFOptionen::BalkenLeeren()
{
    // A range of 0 to 0 would draw the busy bar, full and striped, before
    // anything was downloaded.
    Pro1->setRange(0, 1);
    Pro1->setValue(0);
}

void TFOptionen::BAbbrechenClick()
{
    downloadAbgebrochen = true;
    netz.abbrechen();
}

// Runs inside the transfer, called back from InstallerLaden with the bytes received and the
// expected total.
void TFOptionen::DataProgress(qint64 Progress, qint64 MaxProgress)
{
    const DownloadStand stand = DownloadFortschritt(Progress, MaxProgress);
    // The maximum first: a bar ignores a position beyond its current maximum.
    Pro1->setMaximum(stand.maximum);
    Pro1->setValue(stand.position);
    Label10->setText(stand.text);
    // Swaps the frames: PDown is locked and PInst appears. BitBtn3 in it is still disabled and
    // becomes usable when InstallerLaden returns. BDownClick later takes the shown PInst as the
    // sign that the download was complete.
    if (stand.heruntergeladen) {
        PDown->setEnabled(false);
        PInst->show();
    }
    // Lets the bar repaint and a click on BAbbrechen get through while the transfer is running.
    QCoreApplication::processEvents();
}

TFOptionen::Laden TFOptionen::InstallerLaden(const QString &ziel, QString &grund)
{
    // The bar's own events run during the transfer: no second download may
    // start, and no half-written installer may be started.
    BDown->setEnabled(false);
    BitBtn3->setEnabled(false);
    downloadAbgebrochen = false;
    BAbbrechen->setEnabled(true);
    Laden ergebnis = Laden::Gescheitert;
    try {
        QFile::remove(ziel);
        QCoreApplication::processEvents();
        const Netzverbindung::Ergebnis geladen =
            netz.HerunterladenMitFortschritt(Netzverbindung::Adresse(InstallerPfad), ziel, installation().grenze,
                                             [this](qint64 e, qint64 g) { DataProgress(e, g); });
        grund = geladen.grund;
        if (geladen)
            ergebnis = Laden::Geladen;
    } catch (...) {
        ergebnis = Laden::Ausnahme;
    }
    BAbbrechen->setEnabled(false);
    BDown->setEnabled(true);
    BitBtn3->setEnabled(true);
    if (downloadAbgebrochen && ergebnis != Laden::Ausnahme)
        ergebnis = Laden::Abgebrochen;
    return ergebnis;
}

void TFOptionen::BDownClick()
{
    if (!netz.IstOnline()) {
        Information(TextDownloadOffline);
        return;
    }
    const QString ziel = DatenPfad + InstallerName;
    QString grund;
    const Laden ergebnis = InstallerLaden(ziel, grund);
    if (ergebnis == Laden::Geladen && !PInst->isHidden())
        return;
    // With an unknown total the first bytes already count as the whole
    // download; a transfer that fails after them offers the download again
    // instead of an installer that never arrived. An empty body is no
    // installer either.
    PDown->setEnabled(true);
    PInst->hide();
    BalkenLeeren();
    if (ergebnis == Laden::Geladen)
        QFile::remove(ziel);
    // A download the user cancelled needs no message; it left nothing behind.
    if (ergebnis == Laden::Gescheitert || ergebnis == Laden::Geladen)
        Dialoge::zeige(Dialoge::Typ::Information, TextDownloadGescheitert, Dialoge::OK, 0, grund);
}

void TFOptionen::BitBtn3Click()
{
    const QString ordner = DatenPfad;
    if (Dialoge::zeige(Dialoge::Typ::Bestaetigung, TextFrage(ordner), Dialoge::Ja | Dialoge::Nein) != Dialoge::Ja) {
        Information(TextAbgebrochen(ordner));
        return;
    }
    const QString installer = ordner + InstallerName;
    // The signed version must be the one the check offered and newer than
    // this program: an older signed installer served again is refused.
    // What runs is the sealed copy of the very bytes that were checked, not
    // whatever the name leads to a moment later.
    const int geprueft =
        Signatur::InstallerVersiegeln(installer, installation().schluessel, angeboteneVersion, ProgVersion);
    if (geprueft < 0) {
        Information(TextSignatur);
        return;
    }
    QString grund;
    const bool gestartet = Ausfuehren::Starten(geprueft, InstallerName, &grund);
    ::close(geprueft);
    if (!gestartet) {
        Dialoge::zeige(Dialoge::Typ::Information, TextNichtGestartet(ordner), Dialoge::OK, 0, grund);
        return;
    }
    AufraeumenUndBeenden();
}

// Starts the clean-up script while the program is still running; the script itself waits for the
// process to end before it deletes the file.
void TFOptionen::AufraeumenUndBeenden()
{
    const QString temp = TempOrdner();
    if (temp.isEmpty())
        throw EFehler(Fehlertext::PfadNichtGefunden);
    AufraeumAuftrag auftrag;
    auftrag.programmDatei =
        installation().programmDatei.isEmpty() ? QCoreApplication::applicationFilePath() : installation().programmDatei;
    auftrag.pid = installation().pid > 0 ? installation().pid : QCoreApplication::applicationPid();
    AufraeumSkriptStarten(auftrag, temp);
    // exit(0) only tells the event loop to stop: this function still returns to its caller, and
    // the program ends once control is back in the loop.
    if (installation().beenden)
        installation().beenden();
    else
        QCoreApplication::exit(0);
}
