#!/usr/bin/env python3
"""Start-up of Sorvenix against a bare Qt Widgets window from the same build.

Each program runs offscreen until it reports "bereit" (ready: start window
shown, "Weiter" enabled, every permanent window built and calculated) and
ends. The runs alternate between the two programs so that both meet the same
load of the machine. Wall time from process start to exit, CPU time (user +
system) and peak resident memory come from wait4's rusage.

    bench/start_messen.py BUILD-ORDNER [LAEUFE]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def ein_lauf(programm, umgebung):
    beginn = time.perf_counter()
    prozess = subprocess.Popen([programm], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=umgebung)
    _, status, nutzung = os.wait4(prozess.pid, 0)
    wand = time.perf_counter() - beginn
    ausgabe = (prozess.stdout.read().decode().splitlines() or [""])[0]
    prozess.stdout.close()
    if os.waitstatus_to_exitcode(status) != 0 or ausgabe != "bereit":
        sys.exit(f"{programm}: nicht bereit ({ausgabe!r}, Status {status})")
    return wand * 1000, (nutzung.ru_utime + nutzung.ru_stime) * 1000, nutzung.ru_maxrss / 1024


def zusammenfassen(werte):
    werte = sorted(werte)
    viertel = statistics.quantiles(werte, n=4)
    return statistics.median(werte), viertel[2] - viertel[0], werte[0], werte[-1]


def main():
    ordner = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    laeufe = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    daten = tempfile.mkdtemp(prefix="svx-bench-")
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="de_DE.UTF-8",
                    XDG_DATA_HOME=daten, XDG_RUNTIME_DIR=daten, SORVENIX_BEREIT_MELDEN="1")
    programme = {"Sorvenix": os.path.join(ordner, "sorvenix"),
                 "leeres Fenster": os.path.join(ordner, "bench", "leeres_fenster")}
    for programm in programme.values():  # warm the page cache and the font cache
        ein_lauf(programm, umgebung)
    messungen = {name: [] for name in programme}
    for _ in range(laeufe):
        for name, programm in programme.items():
            messungen[name].append(ein_lauf(programm, umgebung))

    print(f"Start bis bereit, offscreen, {laeufe} Läufe je Programm (Median, Interquartilsabstand, min-max)")
    print(f"{'':16} {'Wandzeit ms':>28} {'CPU-Zeit ms':>28} {'Spitzen-RSS MiB':>28}")
    mediane = {}
    for name, reihe in messungen.items():
        zeile = f"{name:16}"
        mediane[name] = []
        for spalte in range(3):
            med, iqr, lo, hi = zusammenfassen([m[spalte] for m in reihe])
            mediane[name].append(med)
            zeile += f" {med:8.1f} ±{iqr:6.1f} [{lo:6.1f}-{hi:6.1f}]"
        print(zeile)
    s, l = mediane["Sorvenix"], mediane["leeres Fenster"]
    print(f"Verhältnis Wandzeit {s[0] / l[0]:.2f}x, CPU-Zeit {s[1] / l[1]:.2f}x, "
          f"Speicher +{s[2] - l[2]:.1f} MiB")


if __name__ == "__main__":
    main()
