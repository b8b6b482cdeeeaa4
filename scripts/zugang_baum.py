#!/usr/bin/python3
"""Reads the accessibility tree of a running Sorvenix over the real AT-SPI bus,
as a screen reader sees it, and prints it; can press a button by its name
through its AT-SPI action first. Uses python3-dbus only.

    zugang_baum.py [--druecken NAME]... [--warten SEKUNDEN]
"""
import argparse
import sys
import time

import dbus

ACC = "org.a11y.atspi.Accessible"


def a11y_bus():
    sitzung = dbus.SessionBus()
    adresse = sitzung.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(adresse)


def knoten(bus, name, pfad):
    return bus.get_object(name, pfad)


def eigenschaft(obj, schnittstelle, name):
    return obj.Get(schnittstelle, name, dbus_interface="org.freedesktop.DBus.Properties")


def text_von(obj):
    try:
        anzahl = eigenschaft(obj, "org.a11y.atspi.Text", "CharacterCount")
        return str(obj.GetText(0, anzahl, dbus_interface="org.a11y.atspi.Text"))
    except dbus.DBusException:
        return None


def programm_finden(bus):
    wurzel = knoten(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for name, pfad in wurzel.GetChildren(dbus_interface=ACC):
        app = knoten(bus, name, pfad)
        if str(eigenschaft(app, ACC, "Name")).lower() == "sorvenix":
            return name, pfad
    return None


def durchlaufen(bus, name, pfad, tiefe, aus, besuchen):
    obj = knoten(bus, name, pfad)
    rolle = str(obj.GetRoleName(dbus_interface=ACC))
    titel = str(eigenschaft(obj, ACC, "Name"))
    beschreibung = str(eigenschaft(obj, ACC, "Description"))
    besuchen(obj, rolle, titel)
    zeile = "  " * tiefe + f"[{rolle}] {titel!r}"
    if beschreibung and beschreibung != titel:
        zeile += f" – {beschreibung!r}"
    text = text_von(obj)
    if text is not None and rolle != "page tab list":
        zeile += f" = {text!r}"
    aus.append(zeile)
    for kind_name, kind_pfad in obj.GetChildren(dbus_interface=ACC):
        durchlaufen(bus, kind_name, kind_pfad, tiefe + 1, aus, besuchen)


def druecken(bus, app, titel):
    gefunden = []

    def besuchen(obj, rolle, name):
        if name == titel and rolle in ("push button", "toggle button") and not gefunden:
            gefunden.append(obj)

    durchlaufen(bus, app[0], app[1], 0, [], besuchen)
    if not gefunden:
        sys.exit(f"Knopf {titel!r} nicht gefunden")
    gefunden[0].DoAction(0, dbus_interface="org.a11y.atspi.Action")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--druecken", action="append", default=[])
    p.add_argument("--warten", type=float, default=15)
    args = p.parse_args()
    bus = a11y_bus()
    ende = time.time() + args.warten
    app = None
    while app is None and time.time() < ende:
        app = programm_finden(bus)
        if app is None:
            time.sleep(0.5)
    if app is None:
        sys.exit("Sorvenix ist am AT-SPI-Bus nicht zu finden")
    for titel in args.druecken:
        druecken(bus, app, titel)
        time.sleep(2.5)
    aus = []
    durchlaufen(bus, app[0], app[1], 0, aus, lambda *_: None)
    print("\n".join(aus))


if __name__ == "__main__":
    main()
