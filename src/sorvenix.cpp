#include <QApplication>

#include "programm.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DeutscheTexteLaden(app);
    ProgrammStarten();
    BereitMeldenEinrichten();
    return QApplication::exec();
}
