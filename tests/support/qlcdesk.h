#pragma once

#include "core/patchdata.h"

#include <QByteArray>
#include <QColor>
#include <QProcess>
#include <QString>
#include <QTcpSocket>
#include <QVector>

// The lighting desk QLC+ run headless on a workspace, for tests that check what it makes of
// the editor's export: it loads the file with its web access on a private port of the
// loopback, and the web access's websocket ("QLC+API|..." text messages) tells which channels
// hold fixtures and what they send, and starts functions.
class QlcDesk
{
public:
    // What the desk holds on one channel: its value, and whether a fixture's channel is there
    // (the desk names its colour, "#FF0000" for red, "#000000" for an intensity without one).
    struct Channel
    {
        int value = 0;
        QString kind;
    };

    QlcDesk();
    ~QlcDesk();

    // The desk's program, or empty when it is not installed.
    static QString program();

    // Starts the desk on the workspace, its settings in home; then connects to its web access
    // once it answers. False with lastError() when it does not come up within 30 s.
    bool start(const QString &workspace, const QString &home);
    void stop();
    QString lastError() const { return m_lastError; }

    // The 512 channels of a universe (from 0) as the desk's simple desk shows them; empty when
    // it gives no answer.
    QVector<Channel> universe(int universe);
    void startFunction(int id);

    // A colour for every cell of every layer, distinct over the whole patch.
    static QColor cellColour(int z, int column, int row);
    // The workspace with an RGB matrix per layer that shows a picture of cellColour over the
    // layer's group, function n for group n; the pictures go into folder.
    static QByteArray withPictureMatrices(const QByteArray &workspace, const PatchData &patch,
                                          const QString &folder);

private:
    bool openSocket(quint16 port);
    void send(const QString &message);
    QString receive();

    QProcess m_process;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    QString m_lastError;
};
