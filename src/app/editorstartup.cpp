#include "app/editorstartup.h"

#include "app/commandline.h"
#include "app/makeridentity.h"
#include "app/qmlregistration.h"

#include <QApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

QUrl mainDocumentUrl()
{
    return QUrl(QStringLiteral("qrc:/res/qml/Main/Main.qml"));
}

void returnLargeBlocksToTheSystem()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

int runEditor(int argc, char **argv, const QUrl &mainDocument)
{
    returnLargeBlocksToTheSystem();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The widgets application, for the system print dialog; the window is Qt Quick all the same.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QLatin1String(MakerIdentity::organizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(MakerIdentity::organizationDomain));
    QCoreApplication::setApplicationName(QStringLiteral("ZorPatch3D"));

    // The resource tree carries no icon under this path, so on Windows the executable's own
    // icon resource shows; the call is kept so that an icon added later is picked up.
    QIcon icon(QStringLiteral("qrc:/appIcons/res/icon/app.ico"));
    QGuiApplication::setWindowIcon(icon);

    registerQmlTypes();

    // Destroyed before the icon and the application, taking the window and its objects.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->load(mainDocument);
    if (engine->rootObjects().isEmpty())
        return -1;
    // Once the window is up, so that a question about recovered work or a failed open shows
    // over it, as for any file opened in it.
    const QString file = CommandLine::editorFile(QCoreApplication::arguments());
    if (!file.isEmpty())
        QMetaObject::invokeMethod(engine->rootObjects().constFirst(), "openGivenFile",
                                  Qt::QueuedConnection,
                                  Q_ARG(QVariant, QUrl::fromLocalFile(file).toString()));
    // For timing start-up from outside: the editor quits once its first frame is on screen.
    if (qEnvironmentVariableIsSet("ZORPATCH3D_QUIT_AFTER_FIRST_FRAME")) {
        if (auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst()))
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
                             Qt::QueuedConnection);
    }
    return QGuiApplication::exec();
}
