#pragma once

// The options window "Programmeinstellungen". The upper half edits the stored
// settings: stakes, tip count and the two start files. The start files chosen
// here live in PufD1/PufD2 and reach the options file only through the save
// command, which hands everything to OptionenSpeichern; a failed save is
// reported by the handler guard and changes neither the window nor the record.
//
// The lower left group runs the update check: it downloads the published
// version-info file and compares the version text of its last record with the
// program's own; equal texts keep the blue explanation, any other text
// reveals PLos, the download and installation area. The lower right group
// shows the maker's news page in a browser view that is loaded as a module on
// the first click of BAktuell; until then an empty placeholder holds its place.
//
// The window is built once at start and only hidden on close, so unsaved
// edits and the result of a check stay for the whole run.

#include <functional>

#include <QMainWindow>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "widgets/dialoge.h"
#include "settings/logic/signatur.h"
#include "settings/netzverbindung.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QLineEdit;
class QVBoxLayout;
class TPanel;

// A push button whose caption may break its line with a carriage return or a
// line feed; text() keeps the caption as set.
class ZweizeilenKnopf : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *ereignis) override;
};

class TFOptionen : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFOptionen(QWidget *eltern = nullptr);
    ~TFOptionen() override;

    void Button4Click();  // save
    void BProofClick();   // update check
    void BAktuellClick(); // news page
    void BDownClick();    // installer download
    void BitBtn3Click();  // installation

    // A progress report of the installer download: bytes so far and the
    // total, or -1 while the server has not said it.
    void DataProgress(qint64 Progress, qint64 MaxProgress);

    // Leaves the clean-up script behind and ends the program through its
    // normal end of run. Throws EFehler when the script can't be written or
    // started; the program then keeps running.
    void AufraeumenUndBeenden();

    // What the installation relies on, replaceable by tests: the key an
    // installer must be signed with, the largest installer downloaded, the
    // program file and process the clean-up waits for and removes, and how
    // the program ends.
    struct Installation
    {
        Signatur::OeffentlicherSchluessel schluessel = Signatur::EingebauterSchluessel();
        qint64 grenze = Signatur::HoechstGroesse;
        QString programmDatei;         // empty: this program's file
        qint64 pid = 0;                // 0: this process
        std::function<void()> beenden; // empty: the application's event loop ends
    };
    static Installation &installation();

    // True when a field or a chosen start file differs from the stored options.
    bool geaendert() const;
    // With changes, asks whether to save them: true when the window may close
    // (no changes, saved, or discarded and the fields back to the stored
    // options), false on cancel or a save that failed.
    bool AenderungenKlaeren();

    // The chosen start files, whole.
    const QString &pufD1() const { return PufD1; }
    const QString &pufD2() const { return PufD2; }

    // The area of the download and installation controls inside GroupBox6;
    // hidden until a check finds another version.
    QWidget *los() const { return PLos; }

    // The window's requests: the update check, the installer download and
    // the news page's deadline. Tests shorten its time-outs and replace its
    // online query here.
    Netzverbindung &netzverbindung() { return netz; }

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    QStringList stand() const;
    void felderAusOptionen();
    void bauen();
    void bauenAktionen();
    QWidget *bauenWerkzeuge();
    QGroupBox *bauenQuotenblatt();
    QGroupBox *bauenPlaner();
    QGroupBox *bauenPruefung();
    QGroupBox *bauenNeuigkeiten();
    void bauenMenue();
    void bauenLos();
    enum class Laden { Geladen, Gescheitert, Abgebrochen, Ausnahme };
    void BAbbrechenClick(); // ends the running download
    void BalkenLeeren();
    Laden InstallerLaden(const QString &ziel, QString &grund);
    void FormCreate();

    void BDateiClick();
    void BDatei2Click(); // chooses the planner's start file
    void BitBtn1Click(); // no start file for the odds sheet
    void BitBtn2Click(); // no start file for the planner
    void BBeendenClick();
    void BPlanerClick();
    void BKalClick();
    void Inhalt1Click();                                 // the help's contents
    void Suchen1Click();                                 // the help's search page
    void ProgrammordnerinAnwendungsdateienffnen1Click(); // the data folder in the file manager
    void Info1Click();                                   // program information

    // Runs OD1 with the given filter entry; true when a usable path was chosen.
    bool StartDateiWaehlen(int filter, QString &puffer, QLineEdit *feld);
    void StartDateiSetzen(QString &puffer, QLineEdit *feld, const QString &pfad);
    void VersionZeigen(const QString &version);

    QString PufD1, PufD2;
    QString angeboteneVersion; // the newer version the last check offered
    Dialoge::DateiDialog OD1;
    Netzverbindung netz;

    QLineEdit *EEins1 = nullptr, *EEins2 = nullptr, *EAnz = nullptr;
    QLineEdit *EDatei1 = nullptr, *EDatei2 = nullptr;
    QWidget *PProof = nullptr, *PVersAnzeige = nullptr, *PBlau = nullptr, *PLos = nullptr;
    ZweizeilenKnopf *BProof = nullptr, *BAktuell = nullptr;
    TPanel *PAkt = nullptr, *POnl = nullptr;
    QVBoxLayout *seitenFlaeche = nullptr; // GroupBox7 below Panel8
    QWidget *Platzhalter = nullptr;       // until web1 exists
    QWidget *web1 = nullptr;

    QFrame *PDown = nullptr, *PInst = nullptr;
    QPushButton *BDown = nullptr, *BitBtn3 = nullptr, *BAbbrechen = nullptr;
    bool downloadAbgebrochen = false;
    QLabel *Label10 = nullptr;
    QProgressBar *Pro1 = nullptr;

public:
    // The window's commands (widgets/formen.h: Aktion), each shared by its
    // menu entry and toolbar button.
    struct
    {
        QAction *speichern, *schliessen, *planer, *kalender;
        QAction *inhalt, *suchen, *programmordner, *info;
    } Befehl{};
};

extern TFOptionen *FOptionen;
