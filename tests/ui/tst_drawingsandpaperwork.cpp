// DXF placement and the paperwork on the real documents: the draw page's scale fields, a
// click on a map opening the drawing's file dialog, the preview accepted with keypad Enter or
// dropped with Escape, a damaged drawing reported in a message; the Export button's menu and
// the paperwork service's files and messages.

#include "support/mainwindowfixture.h"

#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "import/dxfdrawing.h"
#include "paperwork/samplepatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Drives the editor's main window through a fixture and checks what comes out: previews, pixels,
// dialogs, files and texts. Tests that place a drawing follow one chain: addMap() loads an empty
// map, chooseDxfShape() arms the draw command, pickDrawing() clicks the map and hands over a file,
// and backToMainWindow() returns the focus. The order matters, because the preview exists once the
// background read has ended, and Enter or Escape reaches the map once the main window is active
// again. The remaining tests go from the setting panel, the Export button or the paperwork object
// to their results.
QString drawingUrl(const QString &name)
{
    // The macro must expand to a string literal, because it is joined with "/" at compile time.
    // The command takes the drawing as a file URL, so "circle.dxf" is passed as file:, the
    // drawings folder and /circle.dxf.
    return QUrl::fromLocalFile(QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/") + name).toString();
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around them. Helpers
// therefore belong in the plain private section, where they are not run on their own.
class TestDrawingsAndPaperwork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scaleFieldsShowForTheDxfShapeAndReachTheCommand();
    void clickOpensTheDialogAndEnterDrawsThePreview();
    void escapeDropsThePreview();
    void damagedDrawingIsReportedInAMessage();
    void exportButtonOffersThePaperwork();
    void paperworkWritesFilesAndReportsFailures();
    void textsFollowTheLanguage();

private:
    PatchMap *addMap();
    void chooseDxfShape();
    bool dialogVisible(const char *name) const;
    void backToMainWindow(PatchMap *map) const;
    // Clicks the map, waits for the file dialog and hands over the drawing as the dialog does
    // when the user picks it; false when a step fails.
    bool pickDrawing(PatchMap *map, const QString &file) const;
    PatchMapCollection *collection() const
    {
        return qobject_cast<PatchMapCollection *>(m_fixture->collection());
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestDrawingsAndPaperwork::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // A failure here makes Qt Test leave out the test body, so the tests can use the window
    // without checking it again.
    QVERIFY(m_fixture->isReady());
}

void TestDrawingsAndPaperwork::cleanup()
{
    // Without this reset, the assignment in init() would build the next window while the previous
    // one still existed, since make_unique runs before the old pointer is released.
    m_fixture.reset();
}

PatchMap *TestDrawingsAndPaperwork::addMap()
{
    PatchData patch;
    MapData map;
    map.width = 800;
    map.height = 400;
    map.gridOn = true;
    patch.maps.insert(0, map);
    collection()->loadPatchData(patch);
    // The index matches the key used in the insert above; callers get null if the collection holds
    // no map 0.
    return collection()->findPatchMap(0);
}

void TestDrawingsAndPaperwork::chooseDxfShape()
{
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    // The shape is set on the parameter object and not by its button, so the setting panel need
    // not be open. The cast stores a plain int in the QVariant.
    m_fixture->parameter()->setProperty("m_operate_shape", int(Command::DXF));
}

// A dialog that does not exist counts as hidden, so this can be polled before the dialog has been
// created.
bool TestDrawingsAndPaperwork::dialogVisible(const char *name) const
{
    QObject *dialog = m_fixture->object(name);
    return dialog && dialog->property("visible").toBool();
}

// True means that the reading has ended, not that it succeeded: a damaged file also gets through,
// and the caller checks the outcome.
bool TestDrawingsAndPaperwork::pickDrawing(PatchMap *map, const QString &file) const
{
    m_fixture->clickAt(map, {85, 45});
    if (!QTest::qWaitFor([this] { return dialogVisible("n_dxfFileDialog"); }, 15000))
        return false;
    // The && chain stops at the first failure. The wait needs dxfReading to be true by the time
    // supplyDxfFile returns; otherwise it would end before the drawing was read.
    return QMetaObject::invokeMethod(m_fixture->object("n_dxfFileDialog"), "close")
            && QMetaObject::invokeMethod(m_fixture->command(), "supplyDxfFile",
                                         Q_ARG(QString, drawingUrl(file)))
            // The drawing is read in the background.
            && QTest::qWaitFor(
                    [this] { return !m_fixture->command()->property("dxfReading").toBool(); },
                    20000);
}

// A failed check returns from this helper alone: the failure is recorded, but the calling test
// carries on with its next line.
void TestDrawingsAndPaperwork::backToMainWindow(PatchMap *map) const
{
    QTRY_VERIFY(!dialogVisible("n_dxfFileDialog"));
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
    // The pointer comes back over the map.
    m_fixture->hover(map);
}

void TestDrawingsAndPaperwork::scaleFieldsShowForTheDxfShapeAndReachTheCommand()
{
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *fields = m_fixture->item("n_dxfScaleSetting");
    QVERIFY(fields);
    QVERIFY(!fields->isVisible());
    // The scale belongs in the command map just for the DXF shape, so the key has to be missing
    // before the button is clicked.
    QVERIFY(!m_fixture->commandMap().contains("DxfUnitsPerCell"));

    m_fixture->click(m_fixture->item("n_drawDXF"));
    QTRY_VERIFY(fields->isVisible());
    QCOMPARE(m_fixture->commandMap().value("OperateShape").toString(), QString("DXF"));
    QCOMPARE(m_fixture->commandMap().value("DxfUnitsPerCell").toString(), QString("1"));
    QCOMPARE(m_fixture->commandMap().value("DxfPixelPitch").toString(), QString("50"));

    // Both numbers differ from the defaults 1 and 50 checked above, so a value that never reached
    // the command cannot pass.
    m_fixture->typeInto(m_fixture->item("n_dxfUnitsPerCell"), "2.5");
    m_fixture->typeInto(m_fixture->item("n_dxfPixelPitch"), "25");
    QCOMPARE(m_fixture->commandMap().value("DxfUnitsPerCell").toString(), QString("2.5"));
    auto *command = qobject_cast<Command *>(m_fixture->command());
    QCOMPARE(command->dxfScale().unitsPerCell, 2.5);
    QCOMPARE(command->dxfScale().pixelPitchMm, 25.0);
}

void TestDrawingsAndPaperwork::clickOpensTheDialogAndEnterDrawsThePreview()
{
    PatchMap *map = addMap();
    QVERIFY(map);
    chooseDxfShape();
    // If the dialog were already open, the wait in pickDrawing() would succeed without the click
    // having done anything.
    QVERIFY(!dialogVisible("n_dxfFileDialog"));
    QVERIFY(pickDrawing(map, "lwpolyline.dxf"));
    // The click was at (85, 45), but the preview starts at (80, 40): the drawing is placed from a
    // snapped point, not from the exact pointer position.
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(80, 40, 160, 80));
    // Once the dialog's window is gone and the main window active again (the window manager's
    // part), the keys go to the map.
    QVERIFY(map->acceptHoverEvents());
    backToMainWindow(map);
    QVERIFY(map->hasActiveFocus());
    // The preview alone adds no pixels; they appear with the key press below.
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);

    QTest::keyClick(m_fixture->window(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 8);
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());
    // The count is checked in the map item and in the collection's patch data, because accepting
    // the preview has to update both.
    QCOMPARE(collection()->patchData().pixelCount(), 8);
}

void TestDrawingsAndPaperwork::escapeDropsThePreview()
{
    PatchMap *map = addMap();
    chooseDxfShape();
    QVERIFY(pickDrawing(map, "circle.dxf"));
    QVERIFY(!map->dispatcher()->visibleTrace().isEmpty());
    backToMainWindow(map);
    QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());
    // Enter after Escape shows that the preview is really gone and not just hidden: a drawing
    // still held would be placed now.
    QTest::keyClick(m_fixture->window(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
}

void TestDrawingsAndPaperwork::damagedDrawingIsReportedInAMessage()
{
    PatchMap *map = addMap();
    chooseDxfShape();
    QVERIFY(pickDrawing(map, "damaged.dxf"));
    QTRY_VERIFY(dialogVisible("n_dxfErrorDialog"));
    QVERIFY(QMetaObject::invokeMethod(m_fixture->object("n_dxfErrorDialog"), "close"));
    backToMainWindow(map);
    // The text is looked up after the dialog has closed. Checking for the file name alone keeps
    // the test independent of the language in use.
    QVERIFY(m_fixture->object("n_dxfErrorDialog")
                    ->property("text")
                    .toString()
                    .contains("damaged.dxf"));
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());
    QTest::keyClick(m_fixture->window(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
}

void TestDrawingsAndPaperwork::exportButtonOffersThePaperwork()
{
    // With pixels to export: an empty patch is refused before any dialog.
    collection()->loadPatchData(samplePatch());
    // The menu is made under its button the first time the button is clicked.
    m_fixture->click(m_fixture->item("n_exportFile"));
    QObject *menu = m_fixture->object("n_exportMenu");
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    // Existence is tested before visibility, so a missing item fails with its name instead of
    // dereferencing null.
    for (const char *name : {"n_exportPixels", "n_exportAddressTable", "n_exportWiringSheetA4",
                             "n_exportWiringSheetLetter", "n_printWiringSheet"})
        QVERIFY2(m_fixture->item(name) && m_fixture->item(name)->isVisible(), name);

    m_fixture->click(m_fixture->item("n_exportAddressTable"));
    QTRY_VERIFY(dialogVisible("n_addressTableDialog"));
    QVERIFY(QMetaObject::invokeMethod(m_fixture->object("n_addressTableDialog"), "close"));

    // Choosing an item closes the menu, so the button is clicked again for the next one.
    m_fixture->click(m_fixture->item("n_exportFile"));
    QTRY_VERIFY(menu->property("opened").toBool());
    m_fixture->click(m_fixture->item("n_exportPixels"));
    QTRY_VERIFY(dialogVisible("n_exportFileDialog"));
}

void TestDrawingsAndPaperwork::paperworkWritesFilesAndReportsFailures()
{
    QObject *paperwork = m_fixture->centerData()->property("paperwork").value<QObject *>();
    QVERIFY(paperwork);
    QTemporaryDir dir;
    const QString sheet = QUrl::fromLocalFile(dir.filePath("sheet.pdf")).toString();

    // Nothing to put on a sheet yet: the user is told, and no file appears.
    bool written = true;
    QVERIFY(QMetaObject::invokeMethod(paperwork, "exportWiringSheet", Q_RETURN_ARG(bool, written),
                                      Q_ARG(QString, sheet), Q_ARG(bool, false)));
    // The flag started as true, so false can only have come from the call.
    QVERIFY(!written);
    QTRY_VERIFY(dialogVisible("n_paperworkErrorDialog"));
    QVERIFY(!QFile::exists(dir.filePath("sheet.pdf")));
    // Closed here so that the check at the end of the test sees a new message and not this one.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->object("n_paperworkErrorDialog"), "close"));

    PatchMap *map = addMap();
    chooseDxfShape();
    QVERIFY(pickDrawing(map, "block.dxf"));
    backToMainWindow(map);
    QTest::keyClick(m_fixture->window(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 5);

    QVERIFY(QMetaObject::invokeMethod(paperwork, "exportWiringSheet", Q_RETURN_ARG(bool, written),
                                      Q_ARG(QString, sheet), Q_ARG(bool, true)));
    // The flag was false after the refused export, so true shows that this call succeeded.
    QVERIFY(written);
    // QFileInfo gives size 0 for a missing file, so one check covers both existence and content.
    QVERIFY(QFileInfo(dir.filePath("sheet.pdf")).size() > 0);
    const QString table = QUrl::fromLocalFile(dir.filePath("table.csv")).toString();
    QVERIFY(QMetaObject::invokeMethod(paperwork, "exportAddressTable", Q_RETURN_ARG(bool, written),
                                      Q_ARG(QString, table)));
    QVERIFY(written);
    QFile csv(dir.filePath("table.csv"));
    // Opened without the Text flag, so "\r\n" is not turned into "\n" and the line ends can be
    // counted.
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The header and one line per pixel.
    QCOMPARE(csv.readAll().count("\r\n"), 6);

    // Printing needs the widgets application the editor runs; here it is refused and said so.
    QVERIFY(QMetaObject::invokeMethod(paperwork, "printWiringSheet", Q_RETURN_ARG(bool, written)));
    QVERIFY(!written);
    QTRY_VERIFY(dialogVisible("n_paperworkErrorDialog"));
}

void TestDrawingsAndPaperwork::textsFollowTheLanguage()
{
    QObject *center = m_fixture->centerData();
    const auto menuText = [this] {
        return m_fixture->item("n_exportAddressTable")->property("text").toString();
    };
    const QString missing = QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/missing.dxf");
    // The menu's items exist once the Export button has made it.
    m_fixture->click(m_fixture->item("n_exportFile"));
    QTRY_VERIFY(m_fixture->object("n_exportMenu")
                && m_fixture->object("n_exportMenu")->property("opened").toBool());
    // Both languages are set in turn, so the texts have to change whichever one the window started
    // in.
    QVERIFY(QMetaObject::invokeMethod(center, "setLang", Q_ARG(QString, "cn")));
    QCOMPARE(menuText(), QString::fromUtf8("地址表 (CSV, JSON)..."));
    // The file is read again after each switch, because the message is expected in the language in
    // force.
    QCOMPARE(DxfDrawing::read(missing).errorText(),
             QString::fromUtf8("文件 missing.dxf 无法作为 DXF 图纸读取。"));
    QVERIFY(QMetaObject::invokeMethod(center, "setLang", Q_ARG(QString, "en")));
    QCOMPARE(menuText(), QString("Address Table (CSV, JSON)..."));
    QCOMPARE(DxfDrawing::read(missing).errorText(),
             QString("The file missing.dxf cannot be read as a DXF drawing."));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
ZORPATCH3D_GUI_TEST_MAIN(TestDrawingsAndPaperwork)
#include "tst_drawingsandpaperwork.moc"
