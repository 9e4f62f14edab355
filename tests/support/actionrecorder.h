#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class MainWindowFixture;

// Records each cmdAction emission of the main window's parameter object together with what
// its receivers see at that moment: the emission is synchronous, so the command map and the
// action property read here are the ones every patch map handles the action with.
class ActionRecorder : public QObject
{
    Q_OBJECT
public:
    explicit ActionRecorder(const MainWindowFixture &fixture, QObject *parent = nullptr);

    // False when the parameter object was missing or has no cmdAction(int) signal.
    bool isConnected() const { return m_connected; }

    QList<int> actions;
    QList<QVariantMap> mapsAtEmission;
    QList<int> propertyAtEmission;

    // The "CmdType" entry of each map in mapsAtEmission.
    QStringList typesAtEmission() const;

private slots:
    void onCmdAction(int act);

private:
    const MainWindowFixture &m_fixture;
    bool m_connected = false;
};
