// The side panel's handle and finishing outlines in the real window on the virtual X display:
// real pointer and key events from xdotool, the screen read back. A click on the handle opens
// the panel and leaves it open, a click on it closes it, and the pointer opens it again
// afterwards; a free-hand stroke ends with Return or a double-click, a polygon with a
// double-click, and the pixels show. At 1280 x 800 the wheel scrolls a page taller than the
// panel down to its last field, which then takes a click and typing. Fields typed into show
// their text again after a restart. A failing step leaves its screenshot under
// artefacts/panelandstrokes/ in the build tree, and the finished stroke is kept there too.

#include "support/drawnframe.h"
#include "support/editorsession.h"
#include "support/mainwindowfixture.h"
#include "support/pointertracker.h"

#include "core/patchdata.h"
#include "edit/command.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The first map's background and the first universe's pixels.
const QColor MAP_BACKGROUND(5, 0, 0);
const QColor MIDNIGHT_BLUE(25, 25, 112);
// The side panel's page (#666 at 0.94 over the patch area's dark grey).
const QColor PANEL_PAGE(106, 106, 106);

bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Pixels that differ by more than antialiasing does between two renderings of one text.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!near(a.pixelColor(x, y), b.pixelColor(x, y), 40))
                ++differing;
    return differing;
}

} // namespace

class TestPanelAndStrokes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void handleClickOpensAndCloses();
    void wheelReachesTheLastFieldOfATallPage();
    void typedFieldsShowAgainAfterARestart();
    void outlineFinishesAndItsPixelsShow_data();
    void outlineFinishesAndItsPixelsShow();

private:
    // The pointer moved there, and the move taken in.
    void moveTo(const QPoint &screen) const;
    void click(const QPoint &screen, int repeat = 1) const;
    void typeText(const QString &text) const;
    // Turns the wheel over the panel's page until the item's bottom is inside the page.
    bool scrollIntoView(QQuickItem *item) const;
    QPoint onScreen(QQuickItem *item, const QPointF &local) const;
    // Opens the page of the tool bar button, with the panel open; returns the field on it.
    QQuickItem *showField(const char *modeButton, const char *field) const;
    // The field's inside as the screen shows it, clear of its frame and of the page around it.
    QImage fieldShown(QQuickItem *field) const;
    QPoint centreOf(const char *objectName) const;
    // Fails the step, keeping the screenshot, when the condition does not hold within 10 s.
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition);
    QPoint panelStrip() const;
    QPoint panelPage() const;
    // The colour in the middle of a cell's left half, clear of the pixel's label.
    QColor cellColour(const QImage &image, int column, int row) const;

    // The window is this process's own; the session only drives the display.
    EditorSession m_session {QStringLiteral("panelandstrokes")};
    PointerTracker m_pointer;
    std::unique_ptr<MainWindowFixture> m_fixture;
    PatchMap *m_map = nullptr;
};

void TestPanelAndStrokes::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY(m_session.clearArtefacts());
}

void TestPanelAndStrokes::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    QQuickWindow *window = m_fixture->window();
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The tool bar may be wider than the virtual screen; the window's right edge must show.
    QVERIFY(window->geometry().right() < QGuiApplication::primaryScreen()->geometry().width());

    PatchData patch;
    MapData map;
    map.width = 400;
    map.height = 320;
    map.gridOn = true;
    patch.maps.insert(0, map);
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    collection->loadPatchData(patch);
    m_map = collection->findPatchMap(0);
    QVERIFY(m_map);
    // On the screen before the pointer goes to it.
    QVERIFY(!drawnFrame(window).isNull());
}

void TestPanelAndStrokes::cleanup()
{
    m_map = nullptr;
    m_fixture.reset();
}

void TestPanelAndStrokes::moveTo(const QPoint &screen) const
{
    EditorSession::run({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    if (!m_pointer.waitUntilAt(screen))
        qWarning("the move to %d, %d did not arrive", screen.x(), screen.y());
}

void TestPanelAndStrokes::click(const QPoint &screen, int repeat) const
{
    moveTo(screen);
    EditorSession::run({"click", "--repeat", QString::number(repeat), "--delay", "60", "1"});
}

void TestPanelAndStrokes::typeText(const QString &text) const
{
    EditorSession::run({"type", "--delay", "60", text});
}

bool TestPanelAndStrokes::scrollIntoView(QQuickItem *item) const
{
    QQuickItem *flick = m_fixture->item(QStringLiteral("n_settingPageFlick"));
    const auto bottomInPage = [&] {
        return item->mapToItem(flick, QPointF(0, item->height())).y() <= flick->height();
    };
    moveTo(panelPage());
    for (int turn = 0; turn < 40 && !bottomInPage(); ++turn) {
        // One notch at a time, each taken in and the page at rest again before the next is
        // judged: a notch sets the page moving at once, or, the first after a rest, not at all.
        const int notches = m_pointer.wheelNotches();
        EditorSession::run({"click", "5"});
        if (!m_pointer.waitForNotches(notches + 1)
            || !QTest::qWaitFor([flick] { return !flick->property("moving").toBool(); }, 5000))
            return false;
    }
    return bottomInPage()
            && QTest::qWaitFor([flick] { return !flick->property("moving").toBool(); }, 5000);
}

QQuickItem *TestPanelAndStrokes::showField(const char *modeButton, const char *field) const
{
    click(centreOf(modeButton));
    moveTo(panelStrip());
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    QQuickItem *found = nullptr;
    // A field that never shows is returned as null, for the caller to name.
    (void)QTest::qWaitFor(
            [&] {
                found = m_fixture->item(QLatin1String(field));
                return panel->width() == 300 && found && found->isVisible();
            },
            10000);
    // Open in full, and the page drawn, before its screen is read.
    if (found && drawnFrame(m_fixture->window()).isNull())
        return nullptr;
    return found;
}

QImage TestPanelAndStrokes::fieldShown(QQuickItem *field) const
{
    const QRect shown(onScreen(field, {3, 3}), (field->size() - QSizeF(6, 6)).toSize());
    return m_session.screen().copy(shown);
}

QPoint TestPanelAndStrokes::onScreen(QQuickItem *item, const QPointF &local) const
{
    return item->mapToGlobal(local).toPoint();
}

QPoint TestPanelAndStrokes::centreOf(const char *objectName) const
{
    QQuickItem *item = m_fixture->item(QLatin1String(objectName));
    // Where the item is drawn, once the page has laid itself out anew after the last change.
    if (!item || drawnFrame(m_fixture->window()).isNull())
        return QPoint();
    return onScreen(item, QPointF(item->width() / 2, item->height() / 2));
}

bool TestPanelAndStrokes::waitFor(const QString &step,
                                  const std::function<bool(const QImage &)> &condition)
{
    return m_session.waitFor(EditorSession::rowStep(step), condition);
}

// On the strip, open or collapsed: its left edge is the panel's.
QPoint TestPanelAndStrokes::panelStrip() const
{
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    return onScreen(panel, QPointF(6, panel->height() / 2));
}

// Where the open panel's page shows, halfway across it; the patch area when it is closed.
QPoint TestPanelAndStrokes::panelPage() const
{
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    const QPoint rightEdge = onScreen(panel, QPointF(panel->width(), panel->height() / 2));
    return rightEdge - QPoint(150, 0);
}

QColor TestPanelAndStrokes::cellColour(const QImage &image, int column, int row) const
{
    return image.pixelColor(onScreen(m_map, QPointF(column * 40 + 1.5, row * 40 + 20.5)));
}

void TestPanelAndStrokes::handleClickOpensAndCloses()
{
    const QPoint page = panelPage();
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    // Fully open, so that the handle stands where the next click goes.
    const auto open = [&](const QImage &image) {
        return near(image.pixelColor(page), PANEL_PAGE) && panel->width() == 300;
    };
    const auto closed = [&](const QImage &image) {
        return !near(image.pixelColor(page), PANEL_PAGE);
    };
    QVERIFY(waitFor("closed-at-start", closed));

    // The pointer reaches the handle and clicks it: the panel opens and stays open.
    click(panelStrip());
    QVERIFY(waitFor("opened-by-click", open));
    QTest::qWait(300);
    QVERIFY(waitFor("still-open", open));

    // The handle of the open panel closes it.
    click(panelStrip());
    QVERIFY(waitFor("closed-by-click", closed));

    // Closed by its handle, the panel opens again when the pointer comes back to it.
    moveTo(onScreen(m_map, {200, 160}));
    moveTo(panelStrip());
    QVERIFY(waitFor("opened-by-pointer", open));
    click(panelStrip());
    QVERIFY(waitFor("closed-again", closed));
}

// The draw page with DXF, Fill and Manual is taller than a 1280 x 800 window: "Channel End To"
// starts below the window's edge, and the wheel brings it up to be clicked and typed into.
void TestPanelAndStrokes::wheelReachesTheLastFieldOfATallPage()
{
    QQuickWindow *window = m_fixture->window();
    window->showNormal();
    window->setGeometry(0, 0, 1280, 800);
    QTRY_COMPARE(window->size(), QSize(1280, 800));
    QVERIFY(!drawnFrame(window).isNull());
    const QRect windowOnScreen(window->mapToGlobal(QPoint(0, 0)), window->size());

    click(centreOf("n_opModeEditPixel"));
    moveTo(panelStrip());
    QTRY_COMPARE(m_fixture->item(QStringLiteral("n_settingScreen"))->width(), 300.0);
    QTRY_VERIFY(m_fixture->item(QStringLiteral("n_drawDXF")));
    click(centreOf("n_drawDXF"));
    QTRY_COMPARE(m_fixture->parameter()->property("m_operate_shape").toInt(), int(Command::DXF));
    click(centreOf("n_methodFill"));
    QTRY_COMPARE(m_fixture->parameter()->property("m_draw_method").toInt(), int(Command::FILL));

    QQuickItem *manual = m_fixture->item(QStringLiteral("n_methodManuallyAssin"));
    QVERIFY(manual);
    QVERIFY(scrollIntoView(manual));
    click(centreOf("n_methodManuallyAssin"));
    QTRY_COMPARE(m_fixture->parameter()->property("m_draw_assign_address_method").toInt(),
                 int(Command::ASSIGN_ADDRESS_MANUAL));

    QQuickItem *endTo = m_fixture->item(QStringLiteral("n_channelUniverseEndTo"));
    QTRY_VERIFY(endTo && endTo->isVisible());
    // The page's column places the group it has just shown as it is laid out for the next frame.
    QVERIFY(!drawnFrame(window).isNull());
    // Out of reach without the wheel: below the window's edge while the page is at its top.
    QQuickItem *flick = m_fixture->item(QStringLiteral("n_settingPageFlick"));
    const auto endToOnPage = [&] {
        return endTo->mapToItem(flick, QPointF(0, endTo->height())).y()
                + flick->property("contentY").toReal();
    };
    // The page's column places the group it shows when the scene is next polished.
    QTRY_VERIFY2(flick->mapToGlobal(QPointF(0, endToOnPage())).y() > windowOnScreen.bottom(),
                 "the page fits; nothing shows the scrolling");
    QVERIFY(scrollIntoView(endTo));
    const QRect field(onScreen(endTo, {0, 0}), endTo->size().toSize());
    QVERIFY(windowOnScreen.contains(field));

    click(field.center());
    QTRY_VERIFY(endTo->hasActiveFocus());
    m_session.key(QStringLiteral("ctrl+a"));
    typeText(QStringLiteral("300"));
    QTRY_COMPARE(m_fixture->parameter()->property("m_channel_end_to").toString(),
                 QStringLiteral("300"));
    QCOMPARE(m_fixture->commandMap().value(QStringLiteral("ManualChannelsEndTo")).toString(),
             QStringLiteral("300"));

    // On screen: the field's focus frame, and its white inside with the typed digits in it.
    const QColor focusFrame(0x3d, 0xae, 0xe9);
    QVERIFY(waitFor("end-field-focused", [&](const QImage &image) {
        const QImage shown = image.copy(field);
        if (!near(shown.pixelColor(0, field.height() / 2), focusFrame))
            return false;
        int white = 0;
        int dark = 0;
        for (int y = 2; y < field.height() - 2; ++y) {
            for (int x = 2; x < field.width() - 2; ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (near(c, Qt::white, 10))
                    ++white;
                else if (c.lightness() < 110)
                    ++dark;
            }
        }
        return white > 100 && dark > 10;
    }));
    m_session.keep(QStringLiteral("channel-end-to-typed"),
                   m_session.screen().copy(field.adjusted(-120, -10, 20, 10)));
}

// Typed with the keyboard into a field of the draw page and one of the output page, and left
// by a click on the tool bar: after the editor is closed and started again, each field shows
// what was typed, pixel for pixel as before the restart, and not what it showed at first.
void TestPanelAndStrokes::typedFieldsShowAgainAfterARestart()
{
    struct Field
    {
        const char *modeButton;
        const char *name;
        const char *typed;
        QImage atFirst;
        QImage typedShown;
    };
    Field fields[] = {{"n_opModeEditPixel", "n_channelsPerUniverse", "170", {}, {}},
                      {"n_opModeGeneral", "n_outputFrameRate", "25", {}, {}}};
    const auto inputOf = [](QQuickItem *control) {
        auto *input = control->property("contentItem").value<QQuickItem *>();
        return input && input->inherits("QQuickTextInput") ? input : control;
    };

    for (Field &f : fields) {
        QQuickItem *field = showField(f.modeButton, f.name);
        QVERIFY2(field, f.name);
        f.atFirst = fieldShown(field);
        QQuickItem *input = inputOf(field);
        click(onScreen(input, {input->width() / 2, input->height() / 2}));
        QTRY_VERIFY2(input->hasActiveFocus(), f.name);
        m_session.key(QStringLiteral("ctrl+a"));
        typeText(QString::fromLatin1(f.typed));
        QTRY_COMPARE(input->property("text").toString(), QString::fromLatin1(f.typed));
    }
    // Shown as the page shows them, without focus: the page is made again on its button.
    for (Field &f : fields) {
        QQuickItem *field = showField(f.modeButton, f.name);
        QVERIFY2(field, f.name);
        f.typedShown = fieldShown(field);
        QVERIFY2(differingPixels(f.typedShown, f.atFirst) > 20, f.name);
    }

    QVERIFY(m_fixture->window()->close());
    m_map = nullptr;
    m_fixture.reset();
    m_fixture = std::make_unique<MainWindowFixture>(MainWindowFixture::KeptSettings);
    QVERIFY(m_fixture->isReady());
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
    QVERIFY(!drawnFrame(m_fixture->window()).isNull());

    for (Field &f : fields) {
        QQuickItem *field = showField(f.modeButton, f.name);
        QVERIFY2(field, f.name);
        QCOMPARE(inputOf(field)->property("text").toString(), QString::fromLatin1(f.typed));
        const QImage shown = fieldShown(field);
        const int differing = differingPixels(shown, f.typedShown);
        qInfo("%s: %d pixels differ from the field before the restart, %d from the field at first",
              f.name, differing, differingPixels(shown, f.atFirst));
        if (differing > 8) {
            m_session.keep(QStringLiteral("restart-%1-after").arg(QLatin1String(f.name)), shown);
            m_session.keep(QStringLiteral("restart-%1-before").arg(QLatin1String(f.name)),
                           f.typedShown);
            QFAIL(qPrintable(QStringLiteral("%1 shows another text after the restart")
                                     .arg(QLatin1String(f.name))));
        }
    }
}

void TestPanelAndStrokes::outlineFinishesAndItsPixelsShow_data()
{
    QTest::addColumn<QString>("shapeButton");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("free-hand, Return") << "n_drawPainted" << false;
    QTest::newRow("free-hand, double-click") << "n_drawPainted" << true;
    QTest::newRow("polygon, double-click") << "n_drawPolygon" << true;
}

// An outline around the grid points (40, 40) to (120, 80) shows the pixels the fill puts on
// them, three by two, once it is finished; the cells beside them stay empty.
void TestPanelAndStrokes::outlineFinishesAndItsPixelsShow()
{
    QFETCH(QString, shapeButton);
    QFETCH(bool, doubleClick);
    const bool polygon = shapeButton == QLatin1String("n_drawPolygon");

    click(centreOf("n_opModeEditPixel"));
    moveTo(panelStrip());
    QTRY_COMPARE(m_fixture->item(QStringLiteral("n_settingScreen"))->width(), 300.0);
    QTRY_VERIFY(m_fixture->item(shapeButton));
    click(centreOf(qPrintable(shapeButton)));
    QTRY_COMPARE(m_fixture->parameter()->property("m_operate_shape").toInt(),
                 int(polygon ? Command::POLYGON : Command::PAINTED));

    const QVector<QPointF> corners {{5, 5}, {125, 5}, {125, 85}, {5, 85}};
    moveTo(onScreen(m_map, {200, 200}));
    if (polygon) {
        for (int i = 0; i < corners.size() - 1; ++i) {
            click(onScreen(m_map, corners.at(i)));
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        }
        moveTo(onScreen(m_map, corners.last()));
    } else {
        click(onScreen(m_map, corners.first()));
        for (int i = 1; i < corners.size(); ++i) {
            const QLineF side(corners.at(i - 1), corners.at(i));
            for (int step = 1; step <= 4; ++step)
                moveTo(onScreen(m_map, side.pointAt(step / 4.0)));
        }
    }
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 0);

    if (doubleClick)
        click(onScreen(m_map, corners.last()), 2);
    else
        m_session.key(QStringLiteral("Return"));

    QVERIFY(waitFor("pixels-shown", [&](const QImage &image) {
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 3; ++column)
                if (!near(cellColour(image, column, row), MIDNIGHT_BLUE))
                    return false;
        return near(cellColour(image, 0, 1), MAP_BACKGROUND, 3)
                && near(cellColour(image, 4, 1), MAP_BACKGROUND, 3)
                && near(cellColour(image, 1, 3), MAP_BACKGROUND, 3);
    }));
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 6);
    if (QTest::currentDataTag() == QLatin1String("free-hand, Return")) {
        const QPoint origin = onScreen(m_map, {0, 0});
        m_session.keep(QStringLiteral("stroke-finished-with-return"),
                       m_session.screen().copy(QRect(origin, QSize(400, 320))));
    }
}

ZORPATCH3D_GUI_TEST_MAIN(TestPanelAndStrokes)
#include "tst_panelandstrokes.moc"
