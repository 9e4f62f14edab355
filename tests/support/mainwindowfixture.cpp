/*
 * Loads the editor's main QML document into an engine of its own and drives the resulting window
 * with synthetic mouse and key events. The constructor needs an application object to exist and
 * reports failure only by leaving the window null, so callers check isReady before anything else.
 * Objects are looked up by name from the window down on each call and not cached. Input aimed at
 * an item first waits for the item's window to be exposed, then turns item coordinates into window
 * coordinates through MapWindowFixture.
 */
#include "support/mainwindowfixture.h"

#include "support/mapwindowfixture.h"

#include "app/editorstartup.h"
#include "app/makeridentity.h"
#include "app/qmlregistration.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {

// A dialog's standard button in English or in the language in force: Qt names them itself.
bool isButtonText(QString text, const QString &buttonText)
{
    // Mnemonic marks are dropped from the shown text and from the translations, so a button
    // showing "&Save" matches "Save".
    text.remove(QLatin1Char('&'));
    const QByteArray english = buttonText.toUtf8();
    // Translations are keyed by the exact source text, so it is tried with and without the leading
    // mnemonic mark. Where no translation is loaded, translate() hands back the source, which
    // makes the English text match here too.
    for (const char *context : {"QPlatformTheme", "DefaultMessageDialog"}) {
        for (const QByteArray &source : {english, QByteArray("&") + english}) {
            QString translated = QCoreApplication::translate(context, source.constData());
            translated.remove(QLatin1Char('&'));
            if (text == translated)
                return true;
        }
    }
    return text == buttonText;
}

// Depth first, the item before its children, so the outermost match in child order wins. The class
// name is tested by substring because types written in QML get generated class names that still
// contain the type's name.
QQuickItem *findButton(QQuickItem *item, const QString &buttonText)
{
    if (QByteArray(item->metaObject()->className()).contains("Button") && item->isVisible()
        && isButtonText(item->property("text").toString(), buttonText))
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findButton(child, buttonText))
            return found;
    }
    return nullptr;
}

bool ensureExposed(QQuickWindow *window)
{
    if (!window)
        return false;
    if (!window->isExposed())
        return QTest::qWaitForWindowExposed(window);
    return true;
}

// The window is read again at each poll, since an item of a popup may get one only during the
// wait. A null target fails at once.
bool waitUntilShown(QQuickItem *target)
{
    return target
            && QTest::qWaitFor(
                    [target] { return target->window() && target->window()->isExposed(); }, 15000);
}

} // namespace

void MainWindowFixture::prepareApplication()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Before the first QSettings exists: the settings path is fixed at first use.
    QStandardPaths::setTestModeEnabled(true);
    // The default QSettings constructor derives its storage place from these names, so they are
    // set before the fixture makes one.
    QCoreApplication::setOrganizationName(QLatin1String(MakerIdentity::organizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(MakerIdentity::organizationDomain));
    QCoreApplication::setApplicationName(QStringLiteral("ZorPatch3D"));
    registerQmlTypes();
}

MainWindowFixture::MainWindowFixture(StoredSettings stored)
{
    prepareApplication();
    // The sync writes the emptied settings out before the engine loads a document that may read
    // them.
    if (stored == ClearedSettings) {
        QSettings settings;
        settings.clear();
        settings.sync();
    }
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->load(mainDocumentUrl());
    // A document that fails to load leaves no root object; the window then stays null.
    if (m_engine->rootObjects().isEmpty())
        return;
    // A root that is not a window, or one that is not exposed in time, also ends as null, although
    // the engine still owns the object.
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    if (m_window && !ensureExposed(m_window))
        m_window = nullptr;
}

MainWindowFixture::~MainWindowFixture()
{
    // The engine deletes the root window with itself, and the guarded pointer to it turns null.
    m_engine.reset();
}

bool MainWindowFixture::isReady() const
{
    return m_window && command() && parameter() && centerData();
}

QQmlApplicationEngine &MainWindowFixture::engine()
{
    return *m_engine;
}

QQuickWindow *MainWindowFixture::window() const
{
    return m_window;
}

// Follows QObject parents, not visual ones, so delegates of a list are out of its reach;
// listDelegate covers those.
QObject *MainWindowFixture::object(const QString &objectName) const
{
    return m_window ? m_window->findChild<QObject *>(objectName) : nullptr;
}

// Null also when the object exists but is not a visual item, as with a dialog or popup object.
QQuickItem *MainWindowFixture::item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(object(objectName));
}

QQuickItem *MainWindowFixture::shownItem(const QString &objectName, int timeoutMs) const
{
    QQuickItem *found = nullptr;
    const bool showing = QTest::qWaitFor(
            [&] {
                // Looked up afresh at each poll, so an item created or replaced during the wait is
                // still found.
                found = item(objectName);
                return found && found->isVisible() && found->window()
                        && found->window()->isExposed();
            },
            timeoutMs);
    // After a timeout the pointer may name an item that exists but is hidden, so it is not passed
    // on.
    return showing ? found : nullptr;
}

QObject *MainWindowFixture::parameter() const
{
    return object(QStringLiteral("n_qparameter"));
}

QObject *MainWindowFixture::command() const
{
    return object(QStringLiteral("n_qcommand"));
}

QObject *MainWindowFixture::centerData() const
{
    return object(QStringLiteral("n_qcenterdata"));
}

QObject *MainWindowFixture::collection() const
{
    QObject *data = centerData();
    return data ? data->property("patchMapCollection").value<QObject *>() : nullptr;
}

QVariantMap MainWindowFixture::commandMap() const
{
    QObject *cmd = command();
    return cmd ? cmd->property("cmdVarMap").toMap() : QVariantMap();
}

QVariant MainWindowFixture::evaluate(QObject *scope, const QString &expression) const
{
    // An object that no QML context belongs to cannot be a scope; the caller gets an invalid
    // value.
    QQmlContext *context = qmlContext(scope);
    if (!context)
        return QVariant();
    QQmlExpression script(context, scope, expression);
    const QVariant result = script.evaluate();
    // A script error is printed as a warning and does not fail the test by itself.
    if (script.hasError())
        qWarning("%s", qPrintable(script.error().toString()));
    return result;
}

void MainWindowFixture::setModeAndCommand(int mode, int cmdType) const
{
    QObject *target = parameter();
    if (!target)
        return;
    // Steps to another of the values 0 to 2 first: for mode 2 already in force, (2 + 1) % 3 writes
    // 0, and the next write of 2 is then a change.
    if (target->property("m_op_mode").toInt() == mode)
        target->setProperty("m_op_mode", (mode + 1) % 3);
    target->setProperty("m_op_mode", mode);
    // Written last, so a command that a handler of the mode change sets on the spot does not
    // outlast the one asked for.
    target->setProperty("m_cmd_type", cmdType);
}

void MainWindowFixture::click(QQuickItem *target, Qt::MouseButton button) const
{
    // A popup's items are laid out only once it shows, so the centre is taken after the wait.
    if (!waitUntilShown(target))
        return;
    clickAt(target, QPointF(target->width() / 2, target->height() / 2), button);
}

void MainWindowFixture::clickAt(QQuickItem *target, const QPointF &itemPoint,
                                Qt::MouseButton button) const
{
    // Returns at once when click has already waited. If the window does not show within 15 s, no
    // event is sent and nothing is reported.
    if (!waitUntilShown(target))
        return;
    QTest::mouseClick(target->window(), button, Qt::NoModifier,
                      MapWindowFixture::windowPoint(target, itemPoint));
}

void MainWindowFixture::hover(QQuickItem *target) const
{
    if (!waitUntilShown(target))
        return;
    const QPointF centre(target->width() / 2, target->height() / 2);
    QTest::mouseMove(target->window(), MapWindowFixture::windowPoint(target, centre));
}

void MainWindowFixture::hoverAway() const
{
    if (!m_window)
        return;
    // Over the patch area, clear of the tool bar and the side panel.
    QTest::mouseMove(m_window, QPoint(m_window->width() / 3, m_window->height() / 2));
}

void MainWindowFixture::typeInto(QQuickItem *field, const QString &text) const
{
    if (!waitUntilShown(field))
        return;
    QQuickWindow *target = field->window();
    // Key events go to the window's focus item, so the window must be active and the field focused
    // before typing starts.
    target->requestActivate();
    if (!QTest::qWaitForWindowActive(target))
        return;
    field->forceActiveFocus();
    // Selecting everything and deleting it clears the old text; without this the new text would be
    // added to it.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
    // QTest types into windows one Latin-1 character at a time.
    for (const QChar character : text)
        QTest::keyClick(target, character.toLatin1());
}

bool MainWindowFixture::openSettingPanel() const
{
    QQuickItem *panel = item(QStringLiteral("n_settingScreen"));
    if (!panel || !m_window)
        return false;
    const int openWidth = panel->property("expandWidth").toInt();
    // The width is rounded because it can be fractional while the panel is still moving.
    if (qRound(panel->width()) == openWidth)
        return true;
    // Moves the pointer off the panel first, so that the next move enters it even if the pointer
    // already rested on the strip.
    hoverAway();
    QTest::mouseMove(m_window, settingPanelStrip());
    return QTest::qWaitFor([&] { return qRound(panel->width()) == openWidth; }, 10000);
}

QPoint MainWindowFixture::settingPanelStrip(qreal yOffset) const
{
    QQuickItem *panel = item(QStringLiteral("n_settingScreen"));
    if (!panel)
        return QPoint();
    // Six units in from the panel's left edge. With a height of 600 and a yOffset of 50 the local
    // point is (6, 350). A missing panel gives the point (0, 0).
    return MapWindowFixture::windowPoint(panel, QPointF(6, panel->height() / 2 + yOffset));
}

QQuickItem *MainWindowFixture::dialogButton(QObject *dialog, const QString &buttonText) const
{
    QQuickItem *content = dialog ? dialog->findChild<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    // The standard buttons are made by a repeater, so they are found through the items that
    // the dialog shows rather than through its object children.
    QQuickItem *root = content;
    // The first item found is only a way in: the climb ends at the top of the visual tree it
    // belongs to. The search then covers everything below that top, so a dialog sharing its window
    // with other content needs a button text that is unique among the visible buttons.
    while (root->parentItem())
        root = root->parentItem();
    return findButton(root, buttonText);
}

QQuickItem *MainWindowFixture::listDelegate(const QString &listName,
                                            const QString &delegateName) const
{
    // Delegates are children of the list's content item, not object children of the window.
    QObject *list = object(listName);
    // Null when the list is missing or has no content item, for example because the name belongs
    // to another kind of object.
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    const auto rows = content->childItems();
    // Only rows the view has instantiated are here, so a row scrolled far out of sight may have to
    // be brought into view first. Among equal names the first visible child wins, which need not
    // be the lowest row.
    for (QQuickItem *candidate : rows) {
        if (candidate->objectName() == delegateName && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}
