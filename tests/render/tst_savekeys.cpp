#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "support/editorsession.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// The built editor on the virtual X display, started the way a file manager starts it, with a
// patch file as its argument: the window opens with that patch and says so in its title. An
// edit made with real pointer and key events marks the title; Ctrl+S saves to the same file with
// no dialog; Ctrl+Shift+S asks where. Screenshots of each step are kept under
// artefacts/savekeys/ in the build tree.

namespace {

// Tool bar, from the left (the buttons are 70 wide at y 4 .. 46).
const QPoint EDIT_PIXEL_BUTTON(402, 24);
const QPoint MOVE_BUTTON(623, 24);
const QPoint DELETE_BUTTON(696, 24);

const QColor MAP_BACKGROUND(5, 0, 0);
const QColor MIDNIGHT_BLUE(25, 25, 112);

bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A map of 10 x 8 cells with 6 x 4 pixels of universe 0 from its top-left corner.
PatchData facade()
{
    PatchData patch;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = 400;
    map.height = 320;
    map.gridOn = true;
    GroupData &group = map.groups[0];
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
    patch.currentUniverse = 1;
    return patch;
}

int pixelsOnDisk(const QString &path)
{
    PatchData patch;
    return PatchFile::read(path, patch) == PatchFile::Ok ? patch.pixelCount() : -1;
}

QList<QPointF> sorted(QList<QPointF> positions)
{
    std::sort(positions.begin(), positions.end(), [](const QPointF &a, const QPointF &b) {
        return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
    });
    return positions;
}

QList<QPointF> positionsOnDisk(const QString &path)
{
    PatchData patch;
    if (PatchFile::read(path, patch) != PatchFile::Ok)
        return {};
    QList<QPointF> positions;
    for (const MapData &map : patch.maps)
        for (const GroupData &group : map.groups)
            for (const PixelData &pixel : group.pixels)
                positions << pixel.position;
    return sorted(positions);
}

// The facade's cells from its top-left corner, 40 units apart, less the ones left out.
QList<QPointF> facadeCells(int columns, const QList<QPointF> &without = {})
{
    QList<QPointF> cells;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QPointF cell(40 * column, 40 * row);
            if (!without.contains(cell))
                cells << cell;
        }
    }
    return sorted(cells);
}

} // namespace

class TestSaveKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void fileArgumentOpensAndCtrlSSavesToIt();
    void fileArgumentThatCannotBeOpenedSaysWhy();
    void ctrlSWhileCarryingSavesWherePickedUp_data();
    void ctrlSWhileCarryingSavesWherePickedUp();

private:
    // Every step keeps its screenshot, held or not.
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition);
    void startEditor(const QString &argument);
    // Where the map's top-left corner is on the screen, from the pixel in its first cell.
    bool findMap(const QString &step);
    QPoint onMap(const QPointF &local) const { return m_mapOrigin + local.toPoint(); }

    QTemporaryDir m_home;
    QTemporaryDir m_jobs;
    EditorSession m_session {QStringLiteral("savekeys")};
    QPoint m_mapOrigin;
};

void TestSaveKeys::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_home.isValid() && m_jobs.isValid());
    QVERIFY(m_session.clearArtefacts());
}

void TestSaveKeys::cleanup()
{
    m_session.stop();
}

bool TestSaveKeys::waitFor(const QString &step,
                           const std::function<bool(const QImage &)> &condition)
{
    const bool held = m_session.waitFor(step, condition);
    m_session.keep(step);
    return held;
}

// As a file manager starts it: from the file's folder, with the name alone.
void TestSaveKeys::startEditor(const QString &argument)
{
    QVERIFY2(m_session.start(m_home.path(), {argument}, m_jobs.path()),
             qPrintable(m_session.editor().errorString()));
}

bool TestSaveKeys::findMap(const QString &step)
{
    // The patch is on the screen: the pixel in the map's first cell, the map's background below.
    bool found = false;
    return waitFor(step, [&](const QImage &image) {
        for (int y = 50; y < 200 && !found; ++y) {
            for (int x = 0; x < 200 && !found; ++x) {
                if (near(image.pixelColor(x, y), MIDNIGHT_BLUE)
                    && near(image.pixelColor(x + 44, y + 300), MAP_BACKGROUND, 3)) {
                    m_mapOrigin = QPoint(x, y);
                    found = true;
                }
            }
        }
        return found;
    });
}

void TestSaveKeys::fileArgumentOpensAndCtrlSSavesToIt()
{
    const QString file = m_jobs.filePath("facade.zorpatch");
    QVERIFY(PatchFile::save(file, facade()));
    QCOMPARE(pixelsOnDisk(file), 24);

    startEditor("facade.zorpatch");

    QVERIFY(m_session.waitForTitleStart("opened",
                                        QString::fromUtf8("facade.zorpatch — ZorPatch3D")));
    QVERIFY2(findMap("opened"), "the patch's pixels do not show");

    // Four pixels deleted with the pointer and the Delete key.
    m_session.click(EDIT_PIXEL_BUTTON);
    m_session.click(DELETE_BUTTON);
    m_session.moveTo(onMap({200, 200}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({115, 115}));
    m_session.click(onMap({115, 115}));
    m_session.key("Delete");
    QVERIFY(waitFor("deleted", [&](const QImage &image) {
        return near(image.pixelColor(onMap({41.5, 60.5})), MAP_BACKGROUND, 3)
                && near(image.pixelColor(onMap({201.5, 20.5})), MIDNIGHT_BLUE);
    }));
    QVERIFY(m_session.waitForTitleStart("edited", QString::fromUtf8("facade.zorpatch* — ")));
    QCOMPARE(pixelsOnDisk(file), 24);

    const QStringList windows = m_session.visibleWindows();
    m_session.key("ctrl+s");
    QVERIFY(m_session.waitForTitleStart("saved", QString::fromUtf8("facade.zorpatch — ")));
    m_session.keep("saved");
    QTRY_COMPARE(pixelsOnDisk(file), 20);
    // Nothing asked: no dialog came up. A question would have come before the save, which is
    // on the disk.
    QCOMPARE(m_session.visibleWindows(), windows);
    QCOMPARE(QDir(m_jobs.path()).entryList(QDir::Files), QStringList {"facade.zorpatch"});

    // Save As asks where, and leaves the file as it is until told.
    m_session.key("ctrl+z");
    QVERIFY(m_session.waitForTitleStart("undone", QString::fromUtf8("facade.zorpatch* — ")));
    m_session.key("ctrl+shift+s");
    QVERIFY2(QTest::qWaitFor([&] { return m_session.visibleWindows().size() > windows.size(); },
                             10000),
             "Save As opened no dialog");
    m_session.keep("save-as");
    QCOMPARE(pixelsOnDisk(file), 20);
}

// The window comes up untitled, with the message of the failed open over it (the editor starts
// in Chinese).
void TestSaveKeys::fileArgumentThatCannotBeOpenedSaysWhy()
{
    startEditor("missing.zorpatch");
    QVERIFY(m_session.waitForTitleStart("missing", QString::fromUtf8("未命名 — ZorPatch3D")));
    QString message;
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         message = EditorSession::output({"search", "--onlyvisible", "--name",
                                                          QString::fromUtf8("^打开失败$")})
                                           .trimmed();
                         return !message.isEmpty();
                     },
                     10000),
             "no message about the file");
    m_session.keep("missing");
}

void TestSaveKeys::ctrlSWhileCarryingSavesWherePickedUp_data()
{
    QTest::addColumn<QPoint>("carryTo");
    QTest::addColumn<bool>("dropRefused");
    // Four pixels of the 5 x 4 left, (40, 40) to (80, 80), picked up at (45, 45).
    QTest::newRow("over free cells") << QPoint(285, 205) << false;
    // Onto the next two columns, still taken: the drop is refused and the pixels stay carried.
    QTest::newRow("onto taken cells, drop refused") << QPoint(125, 45) << true;
}

// Ctrl+S while pixels are carried on the Move page writes them where they were picked up: the
// carry is no edit yet. Dropped on free cells afterwards, the move is saved like any edit.
void TestSaveKeys::ctrlSWhileCarryingSavesWherePickedUp()
{
    QFETCH(QPoint, carryTo);
    QFETCH(bool, dropRefused);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).section(',', 0, 0);
    const QString file = m_jobs.filePath("carried.zorpatch");
    QFile::remove(file);
    QVERIFY(PatchFile::save(file, facade()));
    startEditor("carried.zorpatch");
    QVERIFY(m_session.waitForTitleStart("carry-opened",
                                        QString::fromUtf8("carried.zorpatch — ZorPatch3D")));
    QVERIFY2(findMap("carry-opened"), "the patch's pixels do not show");

    // The last column deleted, so that the patch has an edit to save.
    m_session.click(EDIT_PIXEL_BUTTON);
    m_session.click(DELETE_BUTTON);
    m_session.moveTo(onMap({300, 200}));
    m_session.click(onMap({205, 5}));
    m_session.moveTo(onMap({230, 150}));
    m_session.click(onMap({235, 155}));
    m_session.key("Delete");
    QVERIFY(waitFor("carry-deleted", [&](const QImage &image) {
        return near(image.pixelColor(onMap({201.5, 20.5})), MAP_BACKGROUND, 3)
                && near(image.pixelColor(onMap({161.5, 20.5})), MIDNIGHT_BLUE);
    }));
    QVERIFY(m_session.waitForTitleStart("carry-edited", QString::fromUtf8("carried.zorpatch* — ")));

    // Selected, picked up and carried; with a refused drop, clicked down once on the way.
    m_session.click(MOVE_BUTTON);
    m_session.moveTo(onMap({300, 200}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({110, 110}));
    m_session.click(onMap({115, 115}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap(carryTo - QPoint(5, 5)));
    m_session.moveTo(onMap(carryTo));
    if (dropRefused)
        m_session.click(onMap(carryTo));
    const QPointF moved = QPointF(carryTo - QPoint(45, 45));
    const auto carried = [&](const QImage &image) {
        return near(image.pixelColor(onMap({41.5, 60.5})), MAP_BACKGROUND, 3)
                && near(image.pixelColor(onMap({81.5, 100.5})), MAP_BACKGROUND, 3)
                && !near(image.pixelColor(onMap(moved + QPointF(41.5, 60.5))), MAP_BACKGROUND, 3);
    };
    QVERIFY(waitFor("carried-" + tag, carried));

    m_session.key("ctrl+s");
    QVERIFY(m_session.waitForTitleStart("carry-saved-" + tag,
                                        QString::fromUtf8("carried.zorpatch — ")));
    QTRY_COMPARE(positionsOnDisk(file), facadeCells(5));
    // Saving put nothing down: the pixels are still carried.
    QVERIFY(waitFor("still-carried-" + tag, carried));

    // Put down on free cells, then saved: the file has them there.
    const QPoint dropAt = dropRefused ? carryTo + QPoint(160, 160) : carryTo;
    m_session.moveTo(onMap(dropAt));
    m_session.click(onMap(dropAt));
    QVERIFY(m_session.waitForTitleStart("dropped-" + tag,
                                        QString::fromUtf8("carried.zorpatch* — ")));
    m_session.key("ctrl+s");
    QVERIFY(m_session.waitForTitleStart("drop-saved-" + tag,
                                        QString::fromUtf8("carried.zorpatch — ")));
    const QPointF offset = QPointF(dropAt - QPoint(45, 45));
    QList<QPointF> expected = facadeCells(5, {{40, 40}, {80, 40}, {40, 80}, {80, 80}});
    for (const QPointF &cell : QList<QPointF> {{40, 40}, {80, 40}, {40, 80}, {80, 80}})
        expected << cell + offset;
    QTRY_COMPARE(positionsOnDisk(file), sorted(expected));
    cleanup();
}

QTEST_MAIN(TestSaveKeys)
#include "tst_savekeys.moc"
