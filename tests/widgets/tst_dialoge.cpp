#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "core/fehler.h"
#include "widgets/dialoge.h"
#include "widgets/kontexthilfe.h"
#include "modal.h"
#include "start/programmstart.h"
#include "testumgebung.h"

// The real dialogs, as the user meets them: no test answers, a modal box
// driven by clicks and keys.
class TestDialoge : public QObject
{
    Q_OBJECT

    QStringList hilfeAufrufe;

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        Dialoge::Test::abschalten();
        DeutscheTexteLaden(*qApp);
        SetzeHilfeBetrachter({[this](int n) { hilfeAufrufe << QStringLiteral("Thema %1").arg(n); },
                              [this](int n) { hilfeAufrufe << QStringLiteral("Inhalt %1").arg(n); },
                              [this] { hilfeAufrufe << QStringLiteral("Suchen"); }});
    }
    void init() { hilfeAufrufe.clear(); }

    void meldungsbox_data()
    {
        QTest::addColumn<int>("knoepfe");
        QTest::addColumn<QStringList>("schritte"); // button captions, or "Esc"
        QTest::addColumn<QStringList>("beschriftungen");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("hilfe");
        const QStringList keineHilfe;

        QTest::newRow("OK") << int(Dialoge::OK) << QStringList{"OK"} << QStringList{"OK"} << int(Dialoge::OK)
                            << keineHilfe;
        QTest::newRow("Ja") << (Dialoge::Ja | Dialoge::Nein) << QStringList{"Ja"} << QStringList{"Ja", "Nein"}
                            << int(Dialoge::Ja) << keineHilfe;
        QTest::newRow("Nein") << (Dialoge::Ja | Dialoge::Nein) << QStringList{"Nein"} << QStringList{"Ja", "Nein"}
                              << int(Dialoge::Nein) << keineHilfe;
        QTest::newRow("Abbrechen") << (Dialoge::Ja | Dialoge::Nein | Dialoge::Abbrechen) << QStringList{"Abbrechen"}
                                   << QStringList{"Ja", "Nein", "Abbrechen"} << int(Dialoge::Abbrechen) << keineHilfe;
        QTest::newRow("Esc bricht ab") << (Dialoge::OK | Dialoge::Abbrechen) << QStringList{"Esc"}
                                       << QStringList{"OK", "Abbrechen"} << int(Dialoge::Abbrechen) << keineHilfe;
        QTest::newRow("Esc sagt Nein") << (Dialoge::Ja | Dialoge::Nein) << QStringList{"Esc"}
                                       << QStringList{"Ja", "Nein"} << int(Dialoge::Nein) << keineHilfe;
        QTest::newRow("Esc bei OK und Hilfe") << (Dialoge::OK | Dialoge::Hilfe) << QStringList{"Esc"}
                                              << QStringList{"OK", "Hilfe"} << int(Dialoge::OK) << keineHilfe;
        QTest::newRow("Enter bei OK und Hilfe") << (Dialoge::OK | Dialoge::Hilfe) << QStringList{"Enter"}
                                                << QStringList{"OK", "Hilfe"} << int(Dialoge::OK) << keineHilfe;
        QTest::newRow("Hilfe bleibt offen")
            << (Dialoge::OK | Dialoge::Hilfe) << QStringList{"Hilfe", "OK"} << QStringList{"OK", "Hilfe"}
            << int(Dialoge::OK) << QStringList{"Thema 1110"};
    }

    void meldungsbox()
    {
        QFETCH(int, knoepfe);
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, beschriftungen);
        QFETCH(int, antwort);
        QFETCH(QStringList, hilfe);

        QList<ModalWaechter::Schritt> aktionen;
        for (const QString &s : schritte)
            aktionen << (s == QLatin1String("Esc")     ? DrueckeTaste(Qt::Key_Escape)
                         : s == QLatin1String("Enter") ? DrueckeTaste(Qt::Key_Return)
                                                       : DrueckeKnopf(s));
        ModalWaechter waechter(aktionen);
        const int ergebnis =
            Dialoge::zeige(Dialoge::Typ::Bestaetigung, QStringLiteral("Erste Zeile\r\rZweite"), knoepfe, 1110);

        QVERIFY(!waechter.zeitUeberschritten());
        QCOMPARE(waechter.schritteGetan(), schritte.size()); // each step found the box still open
        QCOMPARE(ergebnis, antwort);
        QCOMPARE(hilfeAufrufe, hilfe);
        QCOMPARE(waechter.titel.constFirst(), QStringLiteral("Bestätigen"));
        QCOMPARE(waechter.texte.constFirst(), QStringLiteral("Erste Zeile\n\nZweite"));
        QStringList gezeigt = waechter.knoepfe.constFirst();
        gezeigt.sort();
        beschriftungen.sort();
        QCOMPARE(gezeigt, beschriftungen);
    }

    // The question before unsaved work goes, shared by the odds sheet and the
    // planner: what each answer does with the work and with the save.
    void aenderungenKlaeren_data()
    {
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<QStringList>("schritte"); // button captions, or "Esc"
        QTest::addColumn<QString>("speichern");    // what the save does: "gelingt", "nichts", "scheitert"
        QTest::addColumn<bool>("darGehen");
        QTest::addColumn<int>("gespeichert");
        QTest::newRow("ungeändert, keine Frage") << false << QStringList{} << "gelingt" << true << 0;
        QTest::newRow("Nein verwirft") << true << QStringList{"Nein"} << "gelingt" << true << 0;
        QTest::newRow("Abbrechen behält") << true << QStringList{"Abbrechen"} << "gelingt" << false << 0;
        QTest::newRow("Esc behält") << true << QStringList{"Esc"} << "gelingt" << false << 0;
        QTest::newRow("Ja speichert") << true << QStringList{"Ja"} << "gelingt" << true << 1;
        QTest::newRow("Ja, Speichern abgebrochen") << true << QStringList{"Ja"} << "nichts" << false << 1;
        QTest::newRow("Ja, Speichern scheitert") << true << QStringList{"Ja", "OK"} << "scheitert" << false << 1;
    }

    void aenderungenKlaeren()
    {
        QFETCH(bool, geaendert);
        QFETCH(QStringList, schritte);
        QFETCH(QString, speichern);
        QFETCH(bool, darGehen);
        QFETCH(int, gespeichert);

        QList<ModalWaechter::Schritt> aktionen;
        for (const QString &s : schritte)
            aktionen << (s == QLatin1String("Esc") ? DrueckeTaste(Qt::Key_Escape) : DrueckeKnopf(s));
        ModalWaechter waechter(aktionen);
        int speicherungen = 0;
        const bool ergebnis = Dialoge::aenderungenKlaeren(
            QStringLiteral("Das Blatt wurde geändert. Speichern?"), [&] { return geaendert; },
            [&] {
                ++speicherungen;
                if (speichern == QLatin1String("scheitert"))
                    throw EFehler(QStringLiteral("Disk full"));
                if (speichern == QLatin1String("gelingt"))
                    geaendert = false;
            });

        QVERIFY(!waechter.zeitUeberschritten());
        QCOMPARE(waechter.schritteGetan(), schritte.size());
        QCOMPARE(ergebnis, darGehen);
        QCOMPARE(speicherungen, gespeichert);
        QStringList texte;
        if (!schritte.isEmpty())
            texte << QStringLiteral("Das Blatt wurde geändert. Speichern?");
        if (speichern == QLatin1String("scheitert") && gespeichert > 0)
            texte << QStringLiteral("Disk full");
        QCOMPARE(waechter.texte, texte);
        if (!schritte.isEmpty())
            QCOMPARE(waechter.knoepfe.constFirst(), (QStringList{"Ja", "Nein", "Abbrechen"}));
    }

    void fehlerboxTraegtDenProgrammnamen()
    {
        ModalWaechter waechter({DrueckeKnopf(QStringLiteral("OK"))});
        Dialoge::fehlerBox(QStringLiteral("Disk full"));
        QVERIFY(!waechter.zeitUeberschritten());
        QCOMPARE(waechter.titel, QStringList{"Sorvenix"});
        QCOMPARE(waechter.texte, QStringList{"Disk full"});
    }

    void dateidialog_data()
    {
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("erwartet"); // file name of the result; empty = cancelled

        QTest::newRow("speichern ohne Endung") << true << "blatt"
                                               << "blatt.qsvx";
        QTest::newRow("speichern mit Endung") << true << "blatt.qsvx"
                                              << "blatt.qsvx";
        QTest::newRow("öffnen ohne Endung") << false << "blatt"
                                            << "blatt.qsvx";
        QTest::newRow("abgebrochen") << true << QString() << QString();
    }

    void dateidialog()
    {
        QFETCH(bool, speichern);
        QFETCH(QString, eingabe);
        QFETCH(QString, erwartet);
        QTemporaryDir ordner;
        QStringList filter;
        QString gewaehlterFilter, ordnerGezeigt;
        ModalWaechter waechter({[&](QWidget *w) {
            auto *fd = qobject_cast<QFileDialog *>(w);
            if (!fd)
                return;
            filter = fd->nameFilters();
            gewaehlterFilter = fd->selectedNameFilter();
            ordnerGezeigt = fd->directory().absolutePath();
            if (eingabe.isEmpty()) {
                fd->reject();
                return;
            }
            auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->clear();
            QTest::keyClicks(name, eingabe);
            QTest::keyClick(name, Qt::Key_Return);
        }});
        Dialoge::DateiDialog d{QStringLiteral("Datei speichern"),
                               QStringLiteral("Planer-Datei|*.psvx|Quotenblatt-Datei|*.qsvx"),
                               2,
                               QStringLiteral("qsvx"),
                               ordner.path(),
                               QString()};
        const bool bestaetigt = speichern ? Dialoge::speichern(d) : Dialoge::oeffnen(d);

        QVERIFY(!waechter.zeitUeberschritten());
        QCOMPARE(filter, (QStringList{"Planer-Datei (*.psvx)", "Quotenblatt-Datei (*.qsvx)"}));
        QCOMPARE(gewaehlterFilter, QStringLiteral("Quotenblatt-Datei (*.qsvx)"));
        QCOMPARE(ordnerGezeigt, QDir(ordner.path()).absolutePath());
        QCOMPARE(bestaetigt, !erwartet.isEmpty());
        if (bestaetigt)
            QCOMPARE(d.dateiName, QDir(ordner.path()).filePath(erwartet));
    }
};

QTEST_MAIN(TestDialoge)
#include "tst_dialoge.moc"
