#pragma once

// The files named on the command line, as the file manager passes them when
// an odds sheet or a plan is opened from the desktop.

#include <QString>
#include <QStringList>

enum class Dateiart { Quotenblatt, Plan, Unbekannt };

// By the extension, whatever its case: ".qsvx" odds sheet, ".psvx" plan.
Dateiart DateiartVon(const QString &pfad);

// The files among the arguments (without the program name), each as an
// absolute path, relative ones taken from `arbeitsordner`; "file:" URLs
// become local paths, other URLs are skipped. Options (starting with "-") are skipped up to a "--",
// after which every argument is a file.
QStringList DateienAusArgumenten(const QStringList &argumente, const QString &arbeitsordner);
