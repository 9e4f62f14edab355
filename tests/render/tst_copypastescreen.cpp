#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "support/editorsession.h"

#include <QTemporaryDir>
#include <QtTest>

// The built editor on the virtual X display: pixels selected on the Move page of one layer are
// copied with Ctrl+C, pasted with Ctrl+V onto another layer, follow the pointer there, drop
// with a click, and go with Ctrl+Z, as the screen shows and the file saved with Ctrl+S holds.
// Screenshots of each step are kept under artefacts/copypastescreen/ in the build tree.

namespace {

// Tool bar, from the left (the buttons are 70 wide at y 4 .. 46).
const QPoint EDIT_PIXEL_BUTTON(402, 24);
const QPoint MOVE_BUTTON(623, 24);

const QColor FRONT_BACKGROUND(5, 0, 0); // layer 0
const QColor BACK_BACKGROUND(15, 0, 25); // layer 1
const QColor MIDNIGHT_BLUE(25, 25, 112);

bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Layer 0: 10 x 8 cells with 6 x 4 pixels of universe 0 from its top-left corner, numbered row
// by row. Layer 1 behind it: 30 x 20 cells and empty, showing to the right of layer 0.
PatchData twoLayers()
{
    PatchData patch;
    MapData &front = patch.maps[0];
    front.z = 0;
    front.width = 400;
    front.height = 320;
    front.gridOn = true;
    GroupData &group = front.groups[0];
    group.universe = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            PixelData pixel;
            pixel.position = QPointF(40 * column, 40 * row);
            pixel.color = MIDNIGHT_BLUE;
            pixel.universe = 0;
            pixel.channel = 3 * group.pixels.size();
            group.pixels.append(pixel);
        }
    }
    MapData &back = patch.maps[1];
    back.z = 1;
    back.width = 1200;
    back.height = 800;
    back.gridOn = true;
    patch.currentUniverse = 0;
    return patch;
}

// Layer 1's pixels as the file holds them: position, universe and channel, in wiring order.
QStringList backLayerOnDisk(const QString &path)
{
    PatchData patch;
    if (PatchFile::read(path, patch) != PatchFile::Ok)
        return {QStringLiteral("unreadable")};
    QStringList pixels;
    for (const GroupData &group : patch.maps.value(1).groups) {
        for (const PixelData &pixel : group.pixels)
            pixels << QStringLiteral("%1,%2 U%3/%4")
                              .arg(pixel.position.x())
                              .arg(pixel.position.y())
                              .arg(pixel.universe)
                              .arg(pixel.channel);
    }
    return pixels;
}

} // namespace

class TestCopyPasteScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void copyOnOneLayerPasteOnAnotherDropAndUndo();

private:
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition)
    {
        const bool held = m_session.waitFor(step, condition);
        m_session.keep(step);
        return held;
    }
    QPoint onMap(const QPointF &local) const { return m_mapOrigin + local.toPoint(); }

    QTemporaryDir m_home;
    QTemporaryDir m_jobs;
    EditorSession m_session {QStringLiteral("copypastescreen")};
    QPoint m_mapOrigin;
};

void TestCopyPasteScreen::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_home.isValid() && m_jobs.isValid());
    QVERIFY(m_session.clearArtefacts());
}

void TestCopyPasteScreen::cleanup()
{
    m_session.stop();
}

void TestCopyPasteScreen::copyOnOneLayerPasteOnAnotherDropAndUndo()
{
    const QString file = m_jobs.filePath("layers.zorpatch");
    QVERIFY(PatchFile::save(file, twoLayers()));
    QVERIFY2(m_session.start(m_home.path(), {QStringLiteral("layers.zorpatch")}, m_jobs.path()),
             qPrintable(m_session.editor().errorString()));
    QVERIFY(m_session.waitForTitleStart("opened",
                                        QString::fromUtf8("layers.zorpatch — ZorPatch3D")));
    // Where layer 0 lies: its first pixel, with layer 1's background beyond its right edge.
    bool found = false;
    QVERIFY2(waitFor("opened",
                     [&](const QImage &image) {
                         for (int y = 50; y < 200 && !found; ++y) {
                             for (int x = 0; x < 200 && !found; ++x) {
                                 if (near(image.pixelColor(x, y), MIDNIGHT_BLUE)
                                     && near(image.pixelColor(x + 44, y + 300), FRONT_BACKGROUND, 3)
                                     && near(image.pixelColor(x + 600, y + 300), BACK_BACKGROUND,
                                             3)) {
                                     m_mapOrigin = QPoint(x, y);
                                     found = true;
                                 }
                             }
                         }
                         return found;
                     }),
             "the two layers do not show");
    m_session.focusMainWindow();

    // Four pixels of layer 0 selected with a rectangle on the Move page: cells 1-2, rows 1-2.
    m_session.click(EDIT_PIXEL_BUTTON);
    m_session.click(MOVE_BUTTON);
    m_session.moveTo(onMap({300, 200}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({110, 110}));
    m_session.click(onMap({115, 115}));
    m_session.key("ctrl+c");

    // Pasted where the pointer rests on layer 1; the white trace of the four cells follows it.
    const QPointF target(645, 125); // cell 16, 3
    m_session.moveTo(onMap({605, 85}));
    m_session.key("ctrl+v");
    m_session.moveTo(onMap(target - QPointF(10, 10)));
    m_session.moveTo(onMap(target));
    QVERIFY2(waitFor("pasting",
                     [&](const QImage &image) {
                         // The trace's top edge runs along the cell's top; inside it is still
                         // layer 1's background, and layer 1 holds no pixel yet.
                         int edge = 0;
                         for (int dy = -2; dy <= 2; ++dy)
                             edge = qMax(edge,
                                         image.pixelColor(onMap({660, 120.0 + dy})).lightness());
                         return edge > 180
                                 && near(image.pixelColor(onMap({661.5, 140.5})), BACK_BACKGROUND,
                                         3);
                     }),
             "no trace of the pasted cells under the pointer");
    QCOMPARE(backLayerOnDisk(file), QStringList());

    m_session.click(onMap(target));
    QVERIFY2(waitFor("dropped",
                     [&](const QImage &image) {
                         return !near(image.pixelColor(onMap({641.5, 140.5})), BACK_BACKGROUND, 3)
                                 && !near(image.pixelColor(onMap({681.5, 180.5})), BACK_BACKGROUND,
                                          3)
                                 && near(image.pixelColor(onMap({721.5, 140.5})), BACK_BACKGROUND,
                                         3);
                     }),
             "the pasted pixels do not show on layer 1");
    QVERIFY(m_session.waitForTitleStart("dropped", QString::fromUtf8("layers.zorpatch* — ")));
    m_session.key("ctrl+s");
    QVERIFY(m_session.waitForTitleStart("saved", QString::fromUtf8("layers.zorpatch — ")));
    // In the copied pixels' wiring order, on the next universe no layer uses: universe 0 is
    // layer 0's.
    QTRY_COMPARE(backLayerOnDisk(file),
                 QStringList({"640,120 U1/0", "680,120 U1/3", "640,160 U1/6", "680,160 U1/9"}));

    m_session.key("ctrl+z");
    QVERIFY2(waitFor("undone",
                     [&](const QImage &image) {
                         return near(image.pixelColor(onMap({641.5, 140.5})), BACK_BACKGROUND, 3)
                                 && near(image.pixelColor(onMap({681.5, 180.5})), BACK_BACKGROUND,
                                         3)
                                 && near(image.pixelColor(onMap({41.5, 60.5})), MIDNIGHT_BLUE);
                     }),
             "undo left pasted pixels on the screen");
    m_session.key("ctrl+s");
    QVERIFY(m_session.waitForTitleStart("undone-saved", QString::fromUtf8("layers.zorpatch — ")));
    QTRY_COMPARE(backLayerOnDisk(file), QStringList());
}

QTEST_MAIN(TestCopyPasteScreen)
#include "tst_copypastescreen.moc"
