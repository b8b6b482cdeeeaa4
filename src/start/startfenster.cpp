#include "start/startfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include "widgets/bilder.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "core/programm.h"
#include "core/ordner.h"
#include "widgets/schutz.h"
#include "hilfe_kontexte.h"
#include "files/optionensatz.h"

TFStart *FStart = nullptr;

bool UnterDebugger()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith("TracerPid:"))
            return zeile.mid(10).trimmed().toInt() != 0;
    return false;
}

void HilfeEinrichten()
{
    HilfeDatei = ProgPfad + ProgName + QStringLiteral(".chm");
    if (!QFileInfo::exists(HilfeDatei)) {
        Dialoge::zeige(Dialoge::Typ::Fehler,
                       QStringLiteral("Hilfe-Datei ") + HilfeDatei + QStringLiteral(" nicht gefunden."));
        return;
    }
    // The help viewer reads the file itself when a topic is asked for.
}

TFStart::TFStart(QWidget *eltern) : QWidget(eltern, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FStart"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowOpacity(1.0);
    setFont(Fensterschrift()); // the font of every window
    KontextHilfe(this, IDH_STARTFENSTER);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 400, 300);
    Image1->setPixmap(Startbild().pixmap(400, 300));
    Image1->setProperty("HelpContext", IDH_STARTFENSTER);

    BWeiter = new QPushButton(QStringLiteral("&Weiter"), this); // Alt+W
    BWeiter->setObjectName(QStringLiteral("BWeiter"));
    BWeiter->setGeometry(288, 250, 100, 38);
    BWeiter->setIcon(Bild(BildWeiter));
    BWeiter->setIconSize(QSize(24, 24));
    BWeiter->setLayoutDirection(Qt::RightToLeft); // picture right of the caption
    QFont f = BWeiter->font();
    f.setBold(true);
    BWeiter->setFont(f);
    verbinde(BWeiter, &QPushButton::clicked, this, &TFStart::BWeiterClick);
    setInitializationDone(false);

    Schutz([this] { FormCreate(); });
}

TFStart::~TFStart()
{
    if (FStart == this)
        FStart = nullptr;
}

void TFStart::FormCreate()
{
    if (!UnterDebugger())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(400, 300);
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        move(bildschirm->availableGeometry().center() - rect().center());
    setWindowTitle(Fenstertitel(QStringLiteral("Willkommen")));

    ProgPfad = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    TempPfad = TempOrdner();
    DatenPfad = SpezialOrdner(CSIDL_APPDATA) + QLatin1Char('/') + ProgName + QLatin1Char('/');
    // The folder holds a person's betting records and the installer the
    // program starts: only its owner may enter it. Someone else's folder, or
    // a link, is not used at all; this run goes on without its files, in a
    // fresh folder of its own.
    QString grund;
    if (!DatenordnerPruefen(DatenPfad, &grund)) {
        DatenPfad = PrivaterOrdner(TempPfad);
        if (DatenPfad.isEmpty())
            DatenPfad = QStringLiteral("/dev/null/"); // below no folder: every open fails
        Dialoge::zeige(Dialoge::Typ::Warnung,
                       grund + QStringLiteral("\r\rSorvenix liest und schreibt dort nichts und arbeitet diesmal ohne "
                                              "seine Dateien (Optionen, Einstellungen, Update)."),
                       Dialoge::OK);
    }

    HilfeEinrichten();
    OptionenLesen();
}

void TFStart::setInitializationDone(bool wert)
{
    FInitializationDone = wert;
    BWeiter->setEnabled(wert);
    BWeiter->setCursor(wert ? Qt::PointingHandCursor : Qt::WaitCursor);
}

void TFStart::BWeiterClick()
{
    BWeiter->hide();
    QCoreApplication::processEvents();
    BWeiter->setEnabled(false);
    close();
}

void TFStart::closeEvent(QCloseEvent *ereignis)
{
    if (blendet || !FInitializationDone) { // one fade only, and only once the main window exists
        ereignis->ignore();
        return;
    }
    blendet = true;
    BWeiter->hide();
    BWeiter->setEnabled(false);
    if (hauptfenster) {
        hauptfenster->setWindowOpacity(0.0);
        hauptfenster->show();
    }
    for (int i = 1; i <= 255; ++i) {
        if (hauptfenster)
            hauptfenster->setWindowOpacity(i / 255.0);
        setWindowOpacity((255 - i) / 255.0);
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    FStart = nullptr;
    // The keys go on in the main window, at the field it put the focus in,
    // not at the button that had it here.
    if (hauptfenster) {
        hauptfenster->raise();
        hauptfenster->activateWindow();
    }
    ereignis->accept(); // WA_DeleteOnClose releases the window
    emit ausgeblendet();
}
