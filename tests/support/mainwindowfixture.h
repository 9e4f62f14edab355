#pragma once

#include <QPointF>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QString>
#include <QVariant>

#include <QGuiApplication>
#include <QTest>

#include <memory>

// A test main with the editor's kind of application object. QTEST_MAIN would make a widgets
// application whenever the widgets module is linked, and Qt Quick Dialogs would then show
// widget dialogs instead of the Qt Quick ones that the editor shows.
#define ZORPATCH3D_GUI_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QGuiApplication app(argc, argv);                                                           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

class QQuickItem;
class QQuickWindow;

// The editor's real main window, loaded from the compiled-in resources with the application's
// identity and types, and driven the way a user drives it. An instance starts from empty stored
// settings in Qt's test-mode location, so no test sees the user's own settings; a restart is an
// instance made with KeptSettings after the one before it has gone.
class MainWindowFixture
{
public:
    enum StoredSettings { ClearedSettings, KeptSettings };

    explicit MainWindowFixture(StoredSettings stored = ClearedSettings);
    ~MainWindowFixture();

    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    // Identity, test-mode settings and type registration, once per process.
    static void prepareApplication();

    bool isReady() const;
    QQmlApplicationEngine &engine();
    QQuickWindow *window() const;

    // The first object of that name below the main window, dialogs' contents included.
    QObject *object(const QString &objectName) const;
    QQuickItem *item(const QString &objectName) const;
    // The item of that name once it shows in an exposed window; null after the timeout without.
    QQuickItem *shownItem(const QString &objectName, int timeoutMs = 15000) const;

    QObject *parameter() const;
    QObject *command() const;
    QObject *centerData() const;
    QObject *collection() const;
    QVariantMap commandMap() const;

    // Evaluates a script expression in the context of the document that declared scope.
    QVariant evaluate(QObject *scope, const QString &expression) const;

    // Enters the mode with the command. The mode is left first when it is already in force,
    // so that the mode write is a real change and everything bound to it follows.
    void setModeAndCommand(int mode, int cmdType) const;

    // Mouse and key input reach the window that shows the item, at the item's centre unless
    // a point in item coordinates is given. Items of dialogs and popups get their window only
    // once shown, so each waits for the item's window to be exposed first.
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton) const;
    void clickAt(QQuickItem *target, const QPointF &itemPoint,
                 Qt::MouseButton button = Qt::LeftButton) const;
    void hover(QQuickItem *target) const;
    void hoverAway() const;
    // Replaces the text of an input field by typing into it.
    void typeInto(QQuickItem *field, const QString &text) const;

    // The side panel opens when the pointer enters it; returns true once it is fully open.
    bool openSettingPanel() const;
    // Window point on the side panel's strip, which stays inside the panel whether it is open
    // or collapsed; yOffset moves it down from the panel's middle.
    QPoint settingPanelStrip(qreal yOffset = 0) const;
    // The button of a Qt Quick dialog whose text is buttonText (mnemonic marks ignored).
    QQuickItem *dialogButton(QObject *dialog, const QString &buttonText) const;
    // The visible delegate of that object name in the list view of that object name.
    QQuickItem *listDelegate(const QString &listName, const QString &delegateName) const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};
