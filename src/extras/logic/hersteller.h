#pragma once

// The maker of the program: the contact block of the program information
// and the service address that its e-mail link writes to. Kept here alone,
// so that a change of address is made in one place.

#include <QString>
#include <QUrl>

inline const QString HerstellerName = QStringLiteral("Tiverko Soft GmbH");
inline const QString HerstellerStrasse = QStringLiteral("Am Weidengrund 14");
inline const QString HerstellerPLZOrt = QStringLiteral("50667 Köln");
inline const QString HerstellerTelefon = QStringLiteral("Tel. 0221 4710-120");
inline const QString HerstellerFax = QStringLiteral("Fax 0221 4710-129");
inline const QString HerstellerMail = QStringLiteral("service@sorvenix.de");

// "mailto:" + service address + "?subject=" + product name.
QUrl MailAnHersteller();
