#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

class Command;
class PatchMap;
class PatchMapCollection;
class QQuickItem;

// A window holding the two objects every patch map looks for ("n_qcommand", "n_qparameter")
// and an area to create maps in, as the main window does, without the rest of the UI.
class MapWindowFixture
{
public:
    MapWindowFixture();
    ~MapWindowFixture();

    QQuickWindow *window() const { return m_window; }
    Command *command() const { return m_command; }
    QObject *parameter() const { return m_parameter; }
    QQuickItem *area() const { return m_area; }
    PatchMapCollection *collection() const { return m_collection.get(); }

    // Creates a completed map the way the UI does: properties first, then completion, then
    // registration with the collection.
    PatchMap *createMap(int zIndex, double width, double height, bool gridOn);

    // A command map for drawing with the given shape, direction and addressing texts.
    static QVariantMap drawCommand(const QString &shape = QStringLiteral("RECT"),
                                   const QString &direction = QStringLiteral("SNAKE_LEFT_RIGHT"));

    // Where an item-local point lies in the window.
    static QPoint windowPoint(QQuickItem *item, const QPointF &local);

private:
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    Command *m_command = nullptr;
    QObject *m_parameter = nullptr;
    QQuickItem *m_area = nullptr;
    std::unique_ptr<PatchMapCollection> m_collection;
};
