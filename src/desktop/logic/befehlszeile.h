#pragma once

// The command line: the files the file manager passes when an odds sheet or
// a plan is opened from the desktop, and "--help" and "--version".

#include <QString>
#include <QStringList>

enum class Dateiart { Quotenblatt, Plan, Unbekannt };

// By the extension, whatever its case: ".qsvx" odds sheet, ".psvx" plan.
Dateiart DateiartVon(const QString &pfad);

// What a start is asked for: the files to open, or a text to print instead
// of starting (the help or the version).
struct TAufruf
{
    QStringList dateien;
    QString ausgabe;
};

// Reads the arguments (the program's name first). Files become absolute
// paths, relative ones taken from `arbeitsordner`; "file:" URLs become local
// paths, other URLs are skipped. Options other than help and version are
// skipped, a word after a single dash ("-style") counting as one option; after
// a "--" every argument is a file.
TAufruf AufrufLesen(const QStringList &argumente, const QString &arbeitsordner);
