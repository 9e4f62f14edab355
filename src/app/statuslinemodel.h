#pragma once

#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>

class Command;
class PatchMap;
class PatchMapCollection;
class QQuickItem;
class QQuickWindow;

// What the status line at the foot of the window says, in the interface's language: the
// patch's pixels and the selected ones, the layer in focus, the cell and pixel under the
// pointer, the size of the outline being drawn and how to finish or give it up. It follows the
// window's input and the patch's edits; the document only lays the texts out.
class StatusLineModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PatchMapCollection *collection READ collection WRITE setCollection NOTIFY
                       collectionChanged)
    Q_PROPERTY(Command *command READ command WRITE setCommand NOTIFY commandChanged)
    // The item the maps lie in; the pointer counts only over it.
    Q_PROPERTY(QQuickItem *patchArea READ patchArea WRITE setPatchArea NOTIFY patchAreaChanged)
    Q_PROPERTY(int patchPixels READ patchPixels NOTIFY changed)
    Q_PROPERTY(int selectedPixels READ selectedPixels NOTIFY changed)
    Q_PROPERTY(QString pixelsText READ pixelsText NOTIFY changed)
    Q_PROPERTY(QString layerText READ layerText NOTIFY changed)
    Q_PROPERTY(QString pointerText READ pointerText NOTIFY changed)
    Q_PROPERTY(QString shapeText READ shapeText NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The outcome of the last edit of a selection or a layer (copy, paste, mirror, ...), and
    // whether it was refused.
    Q_PROPERTY(QString editMessage READ editMessage NOTIFY editReported)
    Q_PROPERTY(bool editRefused READ editRefused NOTIFY editReported)
public:
    explicit StatusLineModel(QObject *parent = nullptr);
    ~StatusLineModel() override;

    PatchMapCollection *collection() const { return m_collection; }
    void setCollection(PatchMapCollection *collection);
    Command *command() const { return m_command; }
    void setCommand(Command *command);
    QQuickItem *patchArea() const { return m_patchArea; }
    void setPatchArea(QQuickItem *area);

    int patchPixels() const { return m_patchPixels; }
    int selectedPixels() const { return m_selectedPixels; }
    QString pixelsText() const { return m_pixelsText; }
    QString layerText() const { return m_layerText; }
    QString pointerText() const { return m_pointerText; }
    QString shapeText() const { return m_shapeText; }
    QString hint() const { return m_hint; }
    QString editMessage() const { return m_editMessage; }
    bool editRefused() const { return m_editRefused; }

    // The map whose layer is in focus: the one holding the keys, else the last one that did,
    // else the first one on show.
    PatchMap *focusedMap() const;
    // The layer an edit by key or menu goes to: the one under the pointer, else the one in
    // focus; -1 for none.
    Q_INVOKABLE int layerForEdit() const;
    // The layer in focus, whatever the pointer is over (a button on a panel); -1 for none.
    Q_INVOKABLE int focusedLayer() const;

signals:
    void collectionChanged();
    void commandChanged();
    void patchAreaChanged();
    void changed();
    void editReported();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);
    // Everything is worked out again once the events of the moment have been handled.
    void scheduleRefresh(bool counts);
    void refresh();
    void countPixels();
    QString pointerDescription() const;
    QString shapeDescription(PatchMap *map);
    QString hintFor(PatchMap *map) const;
    // The cells the outline would fill, those holding a pixel already left out.
    int pixelsOf(PatchMap *map, const QPainterPath &outline);
    // The topmost map on show under the window point, or null.
    PatchMap *mapAt(const QPointF &windowPoint) const;

    QPointer<PatchMapCollection> m_collection;
    QPointer<Command> m_command;
    QPointer<QQuickItem> m_patchArea;
    QPointer<QQuickWindow> m_window;
    QPointer<PatchMap> m_lastFocused;

    bool m_refreshPending = false;
    bool m_countsDirty = true;
    bool m_pointerInside = false;
    QPointF m_pointer;

    // The last outline counted, so that a pointer move that leaves it alone counts nothing.
    QPointer<PatchMap> m_countedMap;
    QPainterPath m_countedOutline;
    int m_countedDirection = -1;
    int m_countedCount = 0;
    int m_countedPixels = 0;
    // The cells of the counted map that hold pixels; dropped at every edit.
    QSet<QPoint> m_occupied;
    bool m_occupiedValid = false;

    int m_patchPixels = 0;
    int m_selectedPixels = 0;
    QString m_pixelsText;
    QString m_layerText;
    QString m_pointerText;
    QString m_shapeText;
    QString m_hint;
    QString m_editMessage;
    bool m_editRefused = false;
};
