#include "app/qmlregistration.h"

#include "edit/command.h"
#include "edit/operate.h"

#include <QtQml>

void registerQmlTypes()
{
    qmlRegisterType<Operate>("ZorLight3D.Operate", 1, 0, "Operate");
    qmlRegisterType<Command>("ZorLight3D.Command", 1, 0, "Command");
}
