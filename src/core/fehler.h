#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// An error that ends the running action. The event-handler guard shows its
// text in the standard error box, as the platform's run-time would. The text
// stays a QString all the way, so an offending text with a NUL or any other
// character inside reaches the box whole.
class EFehler : public std::exception
{
public:
    explicit EFehler(const QString &text) : m_text(text), m_utf8(text.toUtf8()) {}
    QString text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); } // cut at a NUL: use text()

private:
    QString m_text;
    QByteArray m_utf8;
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

// The text an error box shows: a whole error text can be as long as the
// offending text in it (a pasted or opened number of any length), so that
// part is cut to `MaxZitat` characters with "…"; any other text beyond
// `MaxText` characters is cut the same way.
constexpr int MaxZitat = 60;
constexpr int MaxText = 200;
QString gekuerzt(const QString &text, int max);
QString kurzfassung(const QString &text);
} // namespace Fehlertext
