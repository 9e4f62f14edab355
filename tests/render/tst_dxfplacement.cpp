// A DXF placement in the editor's real window on the virtual X display, with the real
// documents, pointer and keys: the draw page's scale fields shown beside their labels and typed
// into, a drawing placed twice in a row (each placement leaving the tool ready for the next
// drawing, the side panel still showing the page), and a long reading shown with its progress
// and stopped with the Cancel button. The scale fields' screenshots are kept under
// artefacts/dxfplacement/ in the build tree.

#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"
#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString drawingPath(const QString &name)
{
    return QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/") + name;
}

QString artefactDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/dxfplacement");
}

QRect windowRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

int whitePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 235 && c.green() > 235 && c.blue() > 235;
        }
    return count;
}

} // namespace

class TestDxfPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void twoPlacementsInARowWithTheScaleTypedIn_data();
    void twoPlacementsInARowWithTheScaleTypedIn();
    void longReadingShowsProgressAndCancelStopsIt();

private:
    PatchMap *addMap();
    void chooseDxfOnTheDrawPage();
    Command *command() const { return qobject_cast<Command *>(m_fixture->command()); }
    bool dialogVisible(const char *name) const;
    // Clicks the map where given, waits for the file dialog, types the drawing's path into it
    // and waits until the drawing is read; false when a step fails.
    bool pickDrawing(PatchMap *map, const QPointF &at, const QString &path) const;
    QQuickItem *fileDialogPathField() const;
    bool backToMainWindow(PatchMap *map) const;
    // A click into the scale field and the value typed, as the user does.
    void typeScale(const char *field, const QString &value) const;
    // The scale fields as the user sees them: beside their labels, inside the panel and the
    // window, white boxes on the screen. Saves the panel's picture under the name.
    void checkScaleFieldsOnScreen(const QString &shotName) const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestDxfPlacement::initTestCase()
{
    QDir(artefactDir()).removeRecursively();
    QVERIFY(QDir().mkpath(artefactDir()));
    MainWindowFixture probe;
    QVERIFY(probe.isReady());
    if (probe.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("needs the OpenGL scene graph (run under an X display with Mesa)");
}

void TestDxfPlacement::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestDxfPlacement::cleanup()
{
    // The language is the application's, not the window's.
    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en"));
    m_fixture.reset();
}

PatchMap *TestDxfPlacement::addMap()
{
    PatchData patch;
    MapData map;
    map.width = 800;
    map.height = 400;
    map.gridOn = true;
    patch.maps.insert(0, map);
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    collection->loadPatchData(patch);
    return collection->findPatchMap(0);
}

void TestDxfPlacement::chooseDxfOnTheDrawPage()
{
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());
    m_fixture->click(m_fixture->item("n_drawDXF"));
    QTRY_COMPARE(m_fixture->commandMap().value("OperateShape").toString(), QString("DXF"));
    QTRY_VERIFY(m_fixture->item("n_dxfScaleSetting")->isVisible());
}

bool TestDxfPlacement::dialogVisible(const char *name) const
{
    QObject *dialog = m_fixture->object(name);
    return dialog && dialog->property("visible").toBool();
}

bool TestDxfPlacement::pickDrawing(PatchMap *map, const QPointF &at, const QString &path) const
{
    // The press opens the dialog, which is modal: the release that follows is the window's to
    // drop, as it is when the user lets the button go.
    QQuickWindow *window = m_fixture->window();
    const QPoint point = MapWindowFixture::windowPoint(map, at);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, point);
    if (!QTest::qWaitFor([this] { return dialogVisible("n_dxfFileDialog"); }, 15000))
        return false;
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, point);
    // The drawing's path typed into the dialog's path bar, and Return.
    QQuickItem *pathField = fileDialogPathField();
    if (!pathField)
        return false;
    m_fixture->typeInto(pathField, path);
    QTest::keyClick(pathField->window(), Qt::Key_Return);
    return QTest::qWaitFor([this] { return !dialogVisible("n_dxfFileDialog"); }, 10000)
            && QTest::qWaitFor([this] { return !command()->isDxfReading(); }, 20000);
}

QQuickItem *TestDxfPlacement::fileDialogPathField() const
{
    QObject *dialog = m_fixture->object("n_dxfFileDialog");
    auto *content = dialog ? dialog->findChild<QQuickItem *>() : nullptr;
    if (!content
        || !QTest::qWaitFor(
                [content] { return content->window() && content->window()->isExposed(); }, 15000))
        return nullptr;
    // The one text field of the dialog that shows a folder.
    QList<QQuickItem *> items {content->window()->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (QByteArray(item->metaObject()->className()).startsWith("TextField") && item->isVisible()
            && item->property("text").toString().startsWith('/'))
            return item;
        items += item->childItems();
    }
    return nullptr;
}

bool TestDxfPlacement::backToMainWindow(PatchMap *map) const
{
    if (!QTest::qWaitFor([this] { return !dialogVisible("n_dxfFileDialog"); }, 10000))
        return false;
    m_fixture->window()->requestActivate();
    if (!QTest::qWaitForWindowActive(m_fixture->window()))
        return false;
    // The pointer comes back over the map, which takes the keys as it moves there.
    QTest::mouseMove(m_fixture->window(), MapWindowFixture::windowPoint(map, {5, 5}));
    m_fixture->hover(map);
    return QTest::qWaitFor([map] { return map->hasActiveFocus(); }, 5000);
}

void TestDxfPlacement::typeScale(const char *name, const QString &value) const
{
    QQuickItem *field = m_fixture->item(name);
    QVERIFY(field);
    // The window is active again once the pointer is back from the file dialog.
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
    m_fixture->click(field);
    QTRY_VERIFY(field->hasActiveFocus());
    m_fixture->typeInto(field, value);
    QCOMPARE(field->property("text").toString(), value);
}

void TestDxfPlacement::checkScaleFieldsOnScreen(const QString &shotName) const
{
    QQuickItem *panel = m_fixture->item("n_settingScreen");
    QVERIFY(panel);
    QTRY_COMPARE(qRound(panel->width()), panel->property("expandWidth").toInt());
    QVERIFY(m_fixture->item("n_settingEditDrawPixel")->isVisible());
    const QRect panelRect = windowRect(panel) & QRect(QPoint(0, 0), m_fixture->window()->size());
    const QImage screen = m_fixture->window()->grabWindow();
    QQuickItem *rows = m_fixture->item("n_dxfScaleSetting");
    const QRect rowsRect = windowRect(rows);
    for (const char *name : {"n_dxfUnitsPerCell", "n_dxfPixelPitch"}) {
        QQuickItem *field = m_fixture->item(name);
        QVERIFY2(field && field->isVisible(), name);
        const QRect fieldRect = windowRect(field);
        QVERIFY2(panelRect.contains(fieldRect),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 lies outside the panel")
                                    .arg(name)
                                    .arg(fieldRect.x())
                                    .arg(fieldRect.y())
                                    .arg(fieldRect.width())
                                    .arg(fieldRect.height())));
        QVERIFY(rowsRect.contains(fieldRect));
        // The box itself on the screen: mostly white, digits aside.
        const int white = whitePixels(screen, fieldRect.adjusted(2, 2, -2, -2));
        QVERIFY2(white > fieldRect.width() * fieldRect.height() / 3,
                 qPrintable(QStringLiteral("%1: %2 white pixels").arg(name).arg(white)));
    }
    const QString shot = artefactDir() + QLatin1Char('/') + shotName + QStringLiteral(".png");
    QVERIFY(screen.copy(panelRect.intersected(rowsRect.adjusted(-10, -60, 10, 20))).save(shot));
    qInfo("scale fields: %s", qPrintable(shot));
}

void TestDxfPlacement::twoPlacementsInARowWithTheScaleTypedIn_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QString>("language");
    QTest::newRow("1280x800, English") << QSize(1280, 800) << "en";
    QTest::newRow("1280x800, Chinese") << QSize(1280, 800) << "cn";
    QTest::newRow("1920x1080, English") << QSize(1920, 1080) << "en";
    QTest::newRow("1920x1080, Chinese") << QSize(1920, 1080) << "cn";
}

void TestDxfPlacement::twoPlacementsInARowWithTheScaleTypedIn()
{
    QFETCH(QSize, windowSize);
    QFETCH(QString, language);

    QQuickWindow *window = m_fixture->window();
    window->setPosition(0, 0);
    window->resize(windowSize);
    QTRY_COMPARE(window->size(), windowSize);
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                                      Q_ARG(QString, language)));
    PatchMap *map = addMap();
    QVERIFY(map);
    chooseDxfOnTheDrawPage();

    typeScale("n_dxfUnitsPerCell", "0.5");
    typeScale("n_dxfPixelPitch", "25");
    QCOMPARE(command()->dxfScale().unitsPerCell, 0.5);
    QCOMPARE(command()->dxfScale().pixelPitchMm, 25.0);
    QQuickItem *problem = m_fixture->item("n_dxfScaleProblem");
    QVERIFY(problem && !problem->isVisible());
    // No scale at all: the page says so and the drawing would be placed at the default.
    typeScale("n_dxfUnitsPerCell", "0");
    QVERIFY(problem->isVisible());
    QCOMPARE(command()->dxfScale().unitsPerCell, 1.0);
    typeScale("n_dxfUnitsPerCell", "0.5");
    QVERIFY(!problem->isVisible());
    checkScaleFieldsOnScreen(QStringLiteral("scale-fields-%1x%2-%3")
                                     .arg(windowSize.width())
                                     .arg(windowSize.height())
                                     .arg(language));

    // A 4 by 2 unit rectangle at half a unit per cell: 8 by 4 cells, 32 pixels filled.
    QVERIFY(pickDrawing(map, {85, 45}, drawingPath("lwpolyline.dxf")));
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(80, 40, 320, 160));
    QVERIFY(backToMainWindow(map));
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 32);
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());

    // The tool is ready for the next drawing: a click opens the dialog again, and the page
    // with its fields is still there.
    QVERIFY(pickDrawing(map, {445, 45}, drawingPath("millimetres.dxf")));
    // 200 by 100 mm at a 25 mm pitch: 8 by 4 cells.
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(440, 40, 320, 160));

    // The preview follows the scale typed while it shows. At a 2 mm pitch it is 100 by 50
    // cells, more than the map: Enter refuses it and says why, and the preview stays.
    typeScale("n_dxfPixelPitch", "2");
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(440, 40, 4000, 2000));
    QVERIFY(backToMainWindow(map));
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QObject *error = m_fixture->object("n_dxfErrorDialog");
    QTRY_VERIFY(error && error->property("visible").toBool());
    QVERIFY2(error->property("text").toString().contains("100"),
             qPrintable(error->property("text").toString()));
    QCOMPARE(map->pixelBundle()->pixelCount(), 32);
    m_fixture->click(m_fixture->dialogButton(error, QStringLiteral("OK")));
    QTRY_VERIFY(!error->property("visible").toBool());
    QVERIFY(!map->dispatcher()->visibleTrace().isEmpty());
    // At 50 mm: 4 by 2 cells, 8 pixels.
    typeScale("n_dxfPixelPitch", "50");
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(440, 40, 160, 80));
    QVERIFY(backToMainWindow(map));
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 40);
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());
    QCOMPARE(m_fixture->commandMap().value("OperateShape").toString(), QString("DXF"));
    checkScaleFieldsOnScreen(QStringLiteral("scale-fields-after-two-placements-%1x%2-%3")
                                     .arg(windowSize.width())
                                     .arg(windowSize.height())
                                     .arg(language));
    QCOMPARE(m_fixture->item("n_dxfUnitsPerCell")->property("text").toString(), QString("0.5"));
    QCOMPARE(m_fixture->item("n_dxfPixelPitch")->property("text").toString(), QString("50"));
    // The map holds no stale pointer grab: the panel takes the next click itself.
    QCOMPARE(window->mouseGrabberItem(), static_cast<QQuickItem *>(nullptr));
    m_fixture->click(m_fixture->item("n_methodPath"));
    QTRY_COMPARE(m_fixture->parameter()->property("m_draw_method").toInt(), int(Command::PATH));
}

void TestDxfPlacement::longReadingShowsProgressAndCancelStopsIt()
{
    // Within every limit, but long to read: texts, which cost reading time and keep nothing.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.dxf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0\nSECTION\n2\nENTITIES\n");
        const QByteArray text("0\nTEXT\n8\n0\n10\n1\n20\n1\n40\n0.2\n1\nonly reading time\n");
        QByteArray chunk;
        for (int i = 0; i < 20000; ++i)
            chunk += text;
        for (int i = 0; i < 60; ++i)
            file.write(chunk);
        file.write("0\nCIRCLE\n8\n0\n10\n2\n20\n2\n40\n2\n0\nENDSEC\n0\nEOF\n");
    }
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
    PatchMap *map = addMap();
    chooseDxfOnTheDrawPage();
    m_fixture->clickAt(map, {85, 45});
    QTRY_VERIFY(dialogVisible("n_dxfFileDialog"));
    QVERIFY(QMetaObject::invokeMethod(m_fixture->object("n_dxfFileDialog"), "close"));
    QVERIFY(QMetaObject::invokeMethod(m_fixture->command(), "supplyDxfFile",
                                      Q_ARG(QString, QUrl::fromLocalFile(path).toString())));
    QVERIFY(command()->isDxfReading());
    QVERIFY(backToMainWindow(map));

    QObject *popup = m_fixture->object("n_dxfReadingPopup");
    QVERIFY(popup);
    QTRY_VERIFY(popup->property("opened").toBool());
    QQuickItem *bar = m_fixture->item("n_dxfReadingProgress");
    QTRY_VERIFY(bar->property("value").toDouble() > 0);
    QCOMPARE(m_fixture->item("n_statusHint")->property("text").toString(),
             QStringLiteral("Reading the drawing · Esc stops the reading"));
    const QImage shot = m_fixture->window()->grabWindow();
    QVERIFY(shot.save(artefactDir() + QStringLiteral("/reading-progress.png")));
    QVERIFY(QRect(QPoint(0, 0), m_fixture->window()->size())
                    .contains(windowRect(m_fixture->item("n_dxfReadingCancel"))));

    m_fixture->click(m_fixture->item("n_dxfReadingCancel"));
    QTRY_VERIFY(!command()->isDxfReading());
    QTRY_VERIFY(!popup->property("visible").toBool());
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());
    QVERIFY(!dialogVisible("n_dxfErrorDialog"));

    // Ready for the next drawing.
    QVERIFY(pickDrawing(map, {85, 45}, drawingPath("circle.dxf")));
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(80, 40, 160, 160));
}

ZORPATCH3D_GUI_TEST_MAIN(TestDxfPlacement)
#include "tst_dxfplacement.moc"
