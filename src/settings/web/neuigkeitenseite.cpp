// The browser view of the news page, built as a module of its own that the
// program loads on the first "Neuigkeiten aufrufen". The program itself never
// links the browser engine, so the engine costs nothing unless the page is
// asked for. The program talks to the view only through QWidget and its
// "url" and "title" properties.

#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *SvxNeuigkeitenseite(QWidget *eltern)
{
    auto *ansicht = new QWebEngineView(eltern);
    ansicht->setObjectName(QStringLiteral("web1"));
    return ansicht;
}
