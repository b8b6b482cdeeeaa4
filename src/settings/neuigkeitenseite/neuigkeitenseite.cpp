// The plug-in with the news page's browser view. Only it links the browser
// engine; the program talks to the view through QWidget and its "url" and
// "title" properties.

#include <QObject>
#include <QWebEngineView>

#include "settings/neuigkeitenansicht.h"

class TNeuigkeitenseite : public QObject, public INeuigkeitenAnsicht
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID INeuigkeitenAnsicht_iid)
    Q_INTERFACES(INeuigkeitenAnsicht)

public:
    QWidget *erzeugen(QWidget *eltern) override
    {
        auto *ansicht = new QWebEngineView(eltern);
        ansicht->setObjectName(QStringLiteral("web1"));
        return ansicht;
    }
};

#include "neuigkeitenseite.moc"
