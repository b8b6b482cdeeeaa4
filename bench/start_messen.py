#!/usr/bin/env python3
"""Start-up of Sorvenix against a bare Qt Widgets window from the same build.

Each program runs offscreen (or on the display SORVENIX_BENCH_PLATTFORM names,
see main) until it reports "bereit" (ready: start window
shown, "Weiter" enabled, every permanent window built and calculated) and
ends. The runs alternate between the two programs so that both meet the same
load of the machine, and each run waits a moment (PAUSE seconds, default 0.2)
for the machine to settle after the one before: right after a process has
ended, the next start here took up to a third longer, which fell on every
second run and so on one of the two programs only. Measured up to the ready
mark: the wall time from process start until the mark arrives, and the CPU
time (user + system) and peak resident memory the program reports for itself
at the mark. The wall time until the process has ended is shown beside them.

    bench/start_messen.py BUILD-ORDNER [LAEUFE] [PAUSE]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

# A decimal comma too: what an older build printed on a German desktop.
VERBRAUCH = re.compile(r"Verbrauch: CPU ([0-9]+(?:[.,][0-9]+)?) ms, Spitzen-RSS ([0-9]+) KiB")


def ein_lauf(programm, umgebung, pause):
    time.sleep(pause)
    beginn = time.perf_counter()
    prozess = subprocess.Popen([programm], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=umgebung, text=True)
    erste = prozess.stdout.readline().strip()
    bereit = time.perf_counter() - beginn
    rest = prozess.stdout.read()
    prozess.wait()
    ende = time.perf_counter() - beginn
    verbrauch = VERBRAUCH.search(rest)
    if prozess.returncode != 0 or erste != "bereit" or not verbrauch:
        sys.exit(f"{programm}: nicht bereit ({erste!r}, Status {prozess.returncode})")
    return bereit * 1000, float(verbrauch.group(1).replace(",", ".")), int(verbrauch.group(2)) / 1024, ende * 1000


def zusammenfassen(werte):
    werte = sorted(werte)
    viertel = statistics.quantiles(werte, n=4)
    return statistics.median(werte), viertel[2] - viertel[0], werte[0], werte[-1]


def main():
    ordner = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    laeufe = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    pause = float(sys.argv[3]) if len(sys.argv) > 3 else 0.2
    daten = tempfile.mkdtemp(prefix="svx-bench-")
    # SORVENIX_BENCH_PLATTFORM=xcb measures on the display in DISPLAY (the
    # X server of a desktop or xvfb-run), where the graphics stack is loaded.
    plattform = os.environ.get("SORVENIX_BENCH_PLATTFORM", "offscreen")
    umgebung = dict(os.environ, QT_QPA_PLATFORM=plattform, LANG="de_DE.UTF-8",
                    XDG_DATA_HOME=daten, XDG_RUNTIME_DIR=daten, SORVENIX_BEREIT_MELDEN="1")
    programme = {"Sorvenix": os.path.join(ordner, "sorvenix"),
                 "leeres Fenster": os.path.join(ordner, "bench", "leeres_fenster")}
    # The bare window with the program's libraries, where it was built: shown
    # beside the others, the ratios stay against the bare window.
    mit_bibliotheken = os.path.join(ordner, "bench", "leeres_fenster_bibliotheken")
    if os.path.exists(mit_bibliotheken):
        programme["+ Bibliotheken"] = mit_bibliotheken
    for programm in programme.values():  # warm the page cache and the font cache
        ein_lauf(programm, umgebung, pause)
    messungen = {name: [] for name in programme}
    for _ in range(laeufe):
        for name, programm in programme.items():
            messungen[name].append(ein_lauf(programm, umgebung, pause))

    print(f"Start bis bereit, {plattform}, {laeufe} Läufe je Programm, {pause} s Pause "
          "(Median ± Interquartilsabstand [min-max])")
    spalten = ("Wandzeit ms", "CPU-Zeit ms", "Spitzen-RSS MiB", "Wandzeit bis Ende ms")
    print(f"{'':16}" + "".join(f" {titel:>30}" for titel in spalten))
    mediane = {}
    for name, reihe in messungen.items():
        zeile = f"{name:16}"
        mediane[name] = []
        for spalte in range(len(spalten)):
            med, iqr, lo, hi = zusammenfassen([m[spalte] for m in reihe])
            mediane[name].append(med)
            zeile += f"  {med:7.1f} ±{iqr:6.1f} [{lo:6.1f}-{hi:6.1f}]"
        print(zeile)
    s, l = mediane["Sorvenix"], mediane["leeres Fenster"]
    print(f"Verhältnis bis bereit: Wandzeit {s[0] / l[0]:.2f}x, CPU-Zeit {s[1] / l[1]:.2f}x, "
          f"Speicher +{s[2] - l[2]:.1f} MiB; Wandzeit bis Ende {s[3] / l[3]:.2f}x")
    # Each run of Sorvenix against the bare window's run right after it: on a
    # machine whose speed drifts during the measurement, the ratio of each
    # pair is steadier than the ratio of the two medians.
    paare = list(zip(messungen["Sorvenix"], messungen["leeres Fenster"]))
    for titel, spalte in (("Wandzeit", 0), ("CPU-Zeit", 1)):
        med, iqr, lo, hi = zusammenfassen([a[spalte] / b[spalte] for a, b in paare])
        print(f"Verhältnis je Paar, {titel}: {med:.2f}x ±{iqr:.2f} [{lo:.2f}-{hi:.2f}]")


if __name__ == "__main__":
    main()
