// Every button of the tool bar and of the Z Axis page says what it does in a tool tip, in the
// language in force, and the tip shows when the pointer rests on the button.

#include "support/mainwindowfixture.h"

#include "edit/command.h"
#include "edit/operate.h"

#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// The About button's tip is the maker's address, the same in every language.
const QString ABOUT = QStringLiteral("n_about");

// A button is whatever takes a left click through a mouse area of its own. The rows of the
// layer list take clicks too, but they are list entries whose cells speak for them.
bool isButton(const QQuickItem *item)
{
    if (item->objectName().startsWith(QLatin1String("n_patchMapRow_")))
        return false;
    const auto children = item->childItems();
    for (const QQuickItem *child : children) {
        if (qstrcmp(child->metaObject()->className(), "QQuickMouseArea") == 0
            && (child->property("acceptedButtons").toInt() & Qt::LeftButton))
            return true;
    }
    return false;
}

// The button's own tip: among its own children first, so that a button holding another
// (Save and its menu arrow) is not taken for the inner one's.
QObject *toolTipOf(const QQuickItem *button)
{
    return button->findChild<QObject *>(QStringLiteral("n_toolTip"));
}

void collectButtons(QQuickItem *item, QList<QQuickItem *> &buttons)
{
    if (!item->isVisible())
        return;
    if (isButton(item))
        buttons.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectButtons(child, buttons);
}

QString nameOf(const QQuickItem *button)
{
    return button->objectName().isEmpty() ? QString::fromLatin1(button->metaObject()->className())
                                          : button->objectName();
}

} // namespace

class TestToolTips : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyButtonHasATranslatedTip_data();
    void everyButtonHasATranslatedTip();
    void tipNamesTheWindowsKey_data();
    void tipNamesTheWindowsKey();
    void tipShowsWhileThePointerRests_data();
    void tipShowsWhileThePointerRests();

private:
    // The visible buttons of the tool bar (in Edit Pixel mode, with the command group) or of
    // the Z Axis page, with one layer listed.
    QList<QQuickItem *> buttonsOf(const QString &where);
    QMap<QString, QString> tipsIn(const QString &where, const QString &lang);

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestToolTips::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    m_fixture->window()->showNormal();
    m_fixture->window()->resize(1280, 800);
    // The window takes its new width at once, its content with the resize event after.
    QTRY_COMPARE(m_fixture->window()->contentItem()->width(), 1280.0);
    m_fixture->evaluate(m_fixture->item("n_patchArea"),
                        QStringLiteral("createPatchMap(0, 400, 200, true)"));
}

void TestToolTips::cleanup()
{
    m_fixture.reset();
}

QList<QQuickItem *> TestToolTips::buttonsOf(const QString &where)
{
    QList<QQuickItem *> buttons;
    if (where == QLatin1String("tool bar")) {
        m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
        if (!QTest::qWaitFor([this] { return m_fixture->item("n_cmdDelete") != nullptr; }))
            return buttons;
        collectButtons(m_fixture->item("n_toolBar"), buttons);
    } else {
        m_fixture->setModeAndCommand(Operate::OP_Z_AXIS_EDIT, Command::CMD_TYPE_NONE);
        if (!m_fixture->openSettingPanel() || !QTest::qWaitFor([this] {
                return m_fixture->listDelegate("n_patchMapListView", "n_patchMapRow_0");
            }))
            return buttons;
        collectButtons(m_fixture->item("n_settingZAxis"), buttons);
    }
    return buttons;
}

QMap<QString, QString> TestToolTips::tipsIn(const QString &where, const QString &lang)
{
    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, lang));
    QMap<QString, QString> tips;
    const QList<QQuickItem *> buttons = buttonsOf(where);
    for (const QQuickItem *button : buttons) {
        const QObject *tip = toolTipOf(button);
        QString name = nameOf(button);
        // Unnamed buttons of one type are told apart by their place in the walk.
        if (tips.contains(name))
            name += QLatin1Char('#') + QString::number(tips.size());
        tips.insert(name, tip ? tip->property("text").toString() : QString());
    }
    return tips;
}

void TestToolTips::everyButtonHasATranslatedTip_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("mustHave");
    QTest::newRow("tool bar") << "tool bar"
                              << QStringList {"n_newFile",
                                              "n_openFile",
                                              "n_saveFile",
                                              "n_saveMenuArrow",
                                              "n_exportFile",
                                              "n_about",
                                              "n_zoomToFit",
                                              "n_wiringToggle",
                                              "n_universePanelToggle",
                                              "n_view3dToggle",
                                              "n_opModeGeneral",
                                              "n_opModeEditPixel",
                                              "n_opModeZEdit",
                                              "n_undo",
                                              "n_redo",
                                              "n_cmdDraw",
                                              "n_cmdMove",
                                              "n_cmdDelete"};
    QTest::newRow("Z Axis page") << "Z Axis page"
                                 << QStringList {"n_multiButton", "n_newPatchMapButton", "n_addCol",
                                                 "n_deleteCol"};
}

void TestToolTips::everyButtonHasATranslatedTip()
{
    QFETCH(QString, where);
    QFETCH(QStringList, mustHave);

    const QMap<QString, QString> english = tipsIn(where, QStringLiteral("en"));
    for (const QString &name : qAsConst(mustHave))
        QVERIFY2(english.contains(name), qPrintable(name + QStringLiteral(" was not found")));
    const QMap<QString, QString> chinese = tipsIn(where, QStringLiteral("cn"));
    QCOMPARE(chinese.keys(), english.keys());

    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString &name = it.key();
        QVERIFY2(it.value().size() > 8, qPrintable(name + QStringLiteral(" has no tool tip")));
        QVERIFY2(!it.value().contains(han), qPrintable(name + QStringLiteral(": ") + it.value()));
        const QString translated = chinese.value(name);
        if (name == ABOUT) {
            QCOMPARE(translated, it.value());
            continue;
        }
        QVERIFY2(translated.contains(han),
                 qPrintable(name + QStringLiteral(" is not translated: ") + translated));
        // A key named in the tip is named in both languages.
        const QRegularExpression key(QStringLiteral("Ctrl\\+[A-Za-z0-9+]+"));
        for (auto keys = key.globalMatch(it.value()); keys.hasNext();) {
            const QString named = keys.next().captured(0);
            QVERIFY2(translated.contains(named), qPrintable(translated));
        }
    }
}

void TestToolTips::tipNamesTheWindowsKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::newRow("New") << "n_newFile"
                         << "Ctrl+N";
    QTest::newRow("Open") << "n_openFile"
                          << "Ctrl+O";
    QTest::newRow("Save") << "n_saveFile"
                          << "Ctrl+S";
    QTest::newRow("Save As") << "n_saveMenuArrow"
                             << "Ctrl+Shift+S";
    QTest::newRow("Zoom to fit") << "n_zoomToFit"
                                 << "Ctrl+0";
    QTest::newRow("Undo") << "n_undo"
                          << "Ctrl+Z";
    QTest::newRow("Redo") << "n_redo"
                          << "Ctrl+Shift+Z";
}

void TestToolTips::tipNamesTheWindowsKey()
{
    QFETCH(QString, button);
    QFETCH(QString, key);

    for (const QString &lang : {QStringLiteral("en"), QStringLiteral("cn")}) {
        const QString tip = tipsIn(QStringLiteral("tool bar"), lang).value(button);
        QVERIFY2(
                QRegularExpression(
                        QStringLiteral("(^|\\W)%1($|[^\\w+])").arg(QRegularExpression::escape(key)))
                        .match(tip)
                        .hasMatch(),
                qPrintable(lang + QStringLiteral(": ") + tip));
    }
    // The key the tip promises is one the window answers.
    QStringList bound;
    const auto toText = [](const QVariant &sequence) {
        // A standard key comes as its number, every binding of it counts.
        if (sequence.userType() == QMetaType::Int) {
            QStringList texts;
            const auto bindings
                    = QKeySequence::keyBindings(QKeySequence::StandardKey(sequence.toInt()));
            for (const QKeySequence &binding : bindings)
                texts.append(binding.toString());
            return texts;
        }
        return QStringList {QKeySequence::fromString(sequence.toString()).toString()};
    };
    const auto objects = m_fixture->window()->findChildren<QObject *>();
    for (const QObject *shortcut : objects) {
        if (qstrcmp(shortcut->metaObject()->className(), "QQuickShortcut") != 0)
            continue;
        bound += toText(shortcut->property("sequence"));
        const QVariantList sequences = shortcut->property("sequences").toList();
        for (const QVariant &sequence : sequences)
            bound += toText(sequence);
    }
    QVERIFY2(bound.contains(QKeySequence::fromString(key).toString()),
             qPrintable(bound.join(", ")));
}

void TestToolTips::tipShowsWhileThePointerRests_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("button");
    QTest::newRow("mode button") << "tool bar"
                                 << "n_opModeZEdit";
    QTest::newRow("command button") << "tool bar"
                                    << "n_cmdMove";
    QTest::newRow("header button") << "Z Axis page"
                                   << "n_multiButton";
    QTest::newRow("row button") << "Z Axis page"
                                << "n_deleteCol";
    QTest::newRow("view button") << "tool bar"
                                 << "n_zoomToFit";
}

void TestToolTips::tipShowsWhileThePointerRests()
{
    QFETCH(QString, where);
    QFETCH(QString, button);

    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en"));
    QQuickItem *target = nullptr;
    for (QQuickItem *candidate : buttonsOf(where)) {
        if (candidate->objectName() == button)
            target = candidate;
    }
    QVERIFY(target);
    QObject *tip = toolTipOf(target);
    QVERIFY(tip);
    QVERIFY(!tip->property("visible").toBool());
    m_fixture->hover(target);
    // The window hands hover moves to the items with its next frame.
    m_fixture->window()->update();
    QTRY_VERIFY(tip->property("visible").toBool());
    // The pointer leaves: the tip goes.
    QTest::mouseMove(m_fixture->window(),
                     QPoint(m_fixture->window()->width() / 3, m_fixture->window()->height() / 2));
    QTRY_VERIFY(!tip->property("visible").toBool());
}

ZORPATCH3D_GUI_TEST_MAIN(TestToolTips)
#include "tst_tooltips.moc"
