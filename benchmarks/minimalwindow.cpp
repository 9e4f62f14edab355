// The start-up baseline: a minimal Qt Quick window with one line of text, which quits after
// its first frame when ZORPATCH3D_QUIT_AFTER_FIRST_FRAME is set, as the editor does.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick 2.9\nimport QtQuick.Window 2.2\n"
                    "Window { width: 1400; height: 900; visible: true\n"
                    "    Text { anchors.centerIn: parent; text: \"ZorPatch3D\" } }");
    if (engine.rootObjects().isEmpty())
        return -1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window && qEnvironmentVariableIsSet("ZORPATCH3D_QUIT_AFTER_FIRST_FRAME"))
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    return QGuiApplication::exec();
}
