/*
 * Keeps three lists that grow together on every recorded cmdAction, so one index describes the
 * same emission in all of them.
 */
#include "support/actionrecorder.h"

#include "support/mainwindowfixture.h"

ActionRecorder::ActionRecorder(const MainWindowFixture &fixture, QObject *parent)
    : QObject(parent), m_fixture(fixture)
{
    // The signal is declared in a document, so it is known only by its signature.
    if (QObject *parameter = m_fixture.parameter())
        m_connected = connect(parameter, SIGNAL(cmdAction(int)), this, SLOT(onCmdAction(int)));
}

QStringList ActionRecorder::typesAtEmission() const
{
    QStringList types;
    for (const QVariantMap &map : mapsAtEmission)
        types.append(map.value(QStringLiteral("CmdType")).toString());
    return types;
}

void ActionRecorder::onCmdAction(int act)
{
    actions.append(act);
    mapsAtEmission.append(m_fixture.commandMap());
    // The emission comes from the parameter object itself, so it exists here and needs no null
    // check.
    propertyAtEmission.append(m_fixture.parameter()->property("m_cmd_action").toInt());
}
