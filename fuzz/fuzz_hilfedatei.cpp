// The compiled help file: any bytes as the file on disk. The archive is
// opened from an in-memory file (one for the whole run, rewritten for each
// input, so no descriptor or temporary file is left behind), then every file
// it lists is read, every context number resolved and every page decoded and
// handed to the help-text functions the help window uses.
//
// Properties: an archive that opens has a start page or a contents file, and
// both are among its files; every listed file is found again under its own
// name (up to case and separator); a topic leads to a file of the archive;
// reading never yields more than the reader's limit.

#include <sys/mman.h>
#include <unistd.h>

#include "help/logic/chm.h"
#include "help/logic/hilfetext.h"
#include "fuzz_gemeinsam.h"

namespace {

// The path of an in-memory file holding `daten`; opened by name as the
// program opens its help file.
QString AlsDatei(const unsigned char *daten, std::size_t n)
{
    static const int fd = [] {
        const int f = memfd_create("hilfe.chm", MFD_CLOEXEC);
        if (f < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        return f;
    }();
    PRUEFE(ftruncate(fd, 0) == 0);
    std::size_t geschrieben = 0;
    while (geschrieben < n) {
        const ssize_t s = pwrite(fd, daten + geschrieben, n - geschrieben, off_t(geschrieben));
        PRUEFE(s > 0);
        geschrieben += std::size_t(s);
    }
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

// A path as the archive's lookup sees it: case and separator ignored.
QString Schluessel(QString pfad) { return pfad.replace(QLatin1Char('\\'), QLatin1Char('/')).toLower(); }

bool IstSeite(const QString &pfad)
{
    for (const char *endung : {".html", ".htm", ".hhc", ".hhk"})
        if (pfad.endsWith(QLatin1String(endung), Qt::CaseInsensitive))
            return true;
    return false;
}

void SeitePruefen(const QString &pfad, const QByteArray &bytes, QList<SuchSeite> &seiten)
{
    const QString html = HilfeTextAusBytes(bytes);
    SitemapLesen(html);
    const QString text = SeitenText(html);
    seiten.append({pfad, SeitenTitel(html), SuchFalten(text)});
    const QString erstes = text.section(QLatin1Char(' '), 0, 0);
    VolltextSuche(seiten, erstes);
}

void ArchivPruefen(const ChmArchiv &a)
{
    const QStringList dateien = a.dateien();
    for (const QString &d : dateien)
        PRUEFE(Schluessel(a.archivPfad(d)) == Schluessel(d));
    if (a.zustand() == ChmArchiv::Zustand::Offen) {
        PRUEFE(!a.standardSeite().isEmpty() || !a.inhaltsDatei().isEmpty());
        for (const QString &p : {a.standardSeite(), a.inhaltsDatei(), a.indexDatei()})
            PRUEFE(p.isEmpty() || dateien.contains(p));
    }
    for (auto it = a.themen().constBegin(); it != a.themen().constEnd(); ++it) {
        const QString seite = a.seiteZuThema(it.key());
        PRUEFE(seite == it.value());
        PRUEFE(a.enthaelt(seite.section(QLatin1Char('#'), 0, 0)));
    }
    QList<SuchSeite> seiten;
    for (const QString &d : dateien) {
        const std::optional<QByteArray> inhalt = a.lesen(d);
        if (!inhalt)
            continue;
        PRUEFE(inhalt->size() <= ChmArchiv::GroessteDatei);
        if (IstSeite(d))
            SeitePruefen(d, *inhalt, seiten);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    ChmArchiv a;
    const ChmArchiv::Zustand z = a.oeffnen(AlsDatei(daten, n));
    PRUEFE(z == ChmArchiv::Zustand::Offen || z == ChmArchiv::Zustand::Beschaedigt);
    ArchivPruefen(a);
    a.schliessen();
    PRUEFE(a.dateien().isEmpty() && a.themen().isEmpty());
    return 0;
}
