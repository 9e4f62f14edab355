#pragma once

#include "shape/operateshape.h"

#include <QPointF>
#include <QString>

class Command;
class PixelManage;
class QQuickItem;

// A shape placed from a file the user picks: a click asks the UI for the file (through the
// command object), the contents then show as the trace with their top-left at the clicked grid
// corner, and a further click moves them. The kinds differ in how they ask and how they read.
class OperateShapeFromFile : public OperateShape
{
    Q_OBJECT
public:
    bool mousePress(const QPointF &p) override;
    void mouseMove(const QPointF &) override { }

    bool isWaitingForFile() const { return m_waiting; }

protected:
    // How this kind asks the command for its file and hears the answer.
    struct FileRequest
    {
        bool (Command::*isRequested)() const;
        void (Command::*request)();
        void (Command::*chosen)(const QString &path);
    };

    OperateShapeFromFile(PixelManage *manager, const FileRequest &request);

    void updateTrace(const QPointF &) override { updateShapePath(); }

    // A file was chosen (path not empty) for the click that asked.
    virtual void readFile(const QString &path) = 0;

    QQuickItem *mapItem() const;
    // The contents are shown: the map takes them over from the dialog.
    void followPointer();

    PixelManage *m_manager;
    QPointF m_topLeft;

private:
    void fileChosen(const QString &path);

    FileRequest m_request;
    bool m_waiting = false;
};
