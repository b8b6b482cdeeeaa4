#pragma once

#include <stdexcept>
#include <string>

#include <QString>

// An error that ends the running action. The event-handler guard shows its
// text in the standard error box, as the platform's run-time would.
class EFehler : public std::runtime_error
{
public:
    explicit EFehler(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The run-time's texts for the errors the program can meet.
namespace Fehlertext {
inline const QString LesenHinterEnde = QStringLiteral("Read beyond end of file");
inline const QString ZugriffVerweigert = QStringLiteral("File access denied");
inline const QString PlatteVoll = QStringLiteral("Disk full");
inline const QString DateiNichtGefunden = QStringLiteral("File not found");
inline const QString PfadNichtGefunden = QStringLiteral("Path not found");
inline const QString DivisionDurchNull = QStringLiteral("Floating point division by zero");
inline const QString Ueberlauf = QStringLiteral("Floating point overflow");
inline const QString UngueltigeOperation = QStringLiteral("Invalid floating point operation");
inline const QString BildlaufBereich = QStringLiteral("Scrollbar property out of range");
QString keineGleitkommazahl(const QString &text); // "'%s' is not a valid floating point value"
QString keineGanzzahl(const QString &text);       // "'%s' is not a valid integer value"
QString ausErrno(int err);                        // I/O error text for a POSIX error number
} // namespace Fehlertext
