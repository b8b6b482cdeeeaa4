#include <QApplication>

#include "programm.h"

int main(int argc, char *argv[])
{
    // The news page's browser engine is loaded late; it needs shared GL contexts
    // from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    DeutscheTexteLaden(app);
    ProgrammStarten();
    return QApplication::exec();
}
