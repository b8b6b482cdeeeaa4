#pragma once

// The help window "FHilfe": the program's own reader of the help file
// Sorvenix.chm beside the executable. On the left a tab page with the
// contents tree ("Inhalt", from the file's contents file), the keyword index
// (when the file has one) and the full-text search ("ESuchen", "LTreffer");
// on the right the page view "Seite", which reads pages, pictures and style
// sheets straight from the archive. Context numbers are resolved through the
// file's own map. Links to pages in the file stay in the window, links to
// web or mail addresses go to the user's browser or mail program.
//
// There is one help window per run; every help command brings it to the
// front. When the file is missing or damaged the window says so in its page
// view; it tries the file again with the next command.

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>

#include "help/logic/chm.h"
#include "help/logic/hilfetext.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The page view: resources come from the archive under the scheme "chm".
class THilfeSeite : public QTextBrowser
{
    Q_OBJECT
public:
    explicit THilfeSeite(const ChmArchiv &archiv, QWidget *eltern = nullptr);
    QVariant loadResource(int typ, const QUrl &adresse) override;

private:
    const ChmArchiv &archiv;
};

class TFHilfe : public QMainWindow
{
    Q_OBJECT
public:
    // The help window of this run, created on first use.
    static TFHilfe *instanz();

    void zeigeThema(int kontext);
    void zeigeInhalt();
    void zeigeSuche();

    // The archive path of the page shown ("/seiten/planer.html"), empty while
    // a message is shown.
    QString aktuelleSeite() const;

    static QUrl adresseVon(const QString &archivPfad); // "chm:///seiten/planer.html"

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    bool platzGeladen = false; // a place of the last run was restored: it is kept
    TFHilfe();
    void aufbauen();
    QWidget *inhaltReiter();
    QWidget *indexReiter();
    QWidget *sucheReiter();

    bool bereit();
    void dateiMelden();
    void meldungZeigen(const QString &ueberschrift, const QString &text);
    void seiteZeigen(const QString &archivPfad);
    void nachVorne();
    void vonModalLoesen();

    void inhaltFuellen();
    void indexFuellen();
    void suchSeitenLaden();
    void seiteGewechselt(const QUrl &adresse);
    void verweisGeklickt(const QUrl &adresse);
    void BSuchenClick();
    void trefferGewaehlt();
    void indexFiltern(const QString &text);
    void indexGewaehlt();
    void inhaltGewaehlt(QTreeWidgetItem *eintrag);
    void woerterMarkieren();

    ChmArchiv archiv;
    QList<SuchSeite> suchSeiten;
    bool suchSeitenGeladen = false;
    QStringList markieren;

    QTabWidget *Reiter = nullptr;
    QTreeWidget *Inhalt = nullptr;
    QLineEdit *EIndex = nullptr;
    QListWidget *LIndex = nullptr;
    QLineEdit *ESuchen = nullptr;
    QListWidget *LTreffer = nullptr;
    QLabel *LAnzahl = nullptr;
    THilfeSeite *Seite = nullptr;
    QPointer<QWidget> modalerBesitzer;
};

// Registers the help window as the program's help viewer (widgets/kontexthilfe.h).
void HilfeFensterEinrichten();
