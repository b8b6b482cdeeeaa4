#pragma once

// A library that only one feature needs (a system library or one of the
// program's modules), opened on that feature's first use instead of by every
// start of the program.

#include <QByteArray>
#include <QString>

class TBibliothek
{
public:
    // `datei` is the library's soname ("libchm.so.1") or path; `meldung`
    // opens the error text when it can't be used.
    TBibliothek(QByteArray datei, QString meldung);

    // The function `name`, typed as the library's header declares it:
    // funktion<decltype(chm_open)>("chm_open"). The first call opens the
    // library, which then stays open for the rest of the run. Throws EFehler
    // (`meldung`, a line break and the loader's reason) when the library can't
    // be opened or lacks the function.
    template <class F> F *funktion(const char *name) { return reinterpret_cast<F *>(adresse(name)); }

private:
    void *adresse(const char *name);

    QByteArray datei;
    QString meldung;
    void *griff = nullptr;
};
