#pragma once

// The news page's browser view comes from a plug-in (libsorvenix_web.so beside
// the program), loaded on the first "Neuigkeiten aufrufen": the browser engine
// behind it costs about 80 MiB, which no start should pay.

#include <QtPlugin>

class QWidget;

class INeuigkeitenAnsicht
{
public:
    virtual ~INeuigkeitenAnsicht() = default;
    // The view, named "web1", as a child of `eltern`.
    virtual QWidget *erzeugen(QWidget *eltern) = 0;
};

#define INeuigkeitenAnsicht_iid "de.sorvenix.NeuigkeitenAnsicht/1.0"
Q_DECLARE_INTERFACE(INeuigkeitenAnsicht, INeuigkeitenAnsicht_iid)
