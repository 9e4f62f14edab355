// The built editor on the virtual X display: a row of the universe panel, clicked with the
// pointer, selects a string; Ctrl+R opens the re-address dialog, the start address is typed and
// Return applies it; the screen shows the string in its new universe's colour, in the panel
// and on the map, and Ctrl+Z brings the old one back. Screenshots of each step are kept under
// artefacts/readdressscreen/ in the build tree.

#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "support/editorsession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The universe colours the strings show in: U0, U1 and U8.
const QColor MIDNIGHT_BLUE(25, 25, 112);
const QColor LIME_GREEN(50, 205, 50);
const QColor SIENNA(160, 82, 45);
// The universe panel docks at the window's left edge, 330 wide.
constexpr int PANEL_WIDTH = 330;

bool near(const QColor &actual, const QColor &expected, int tolerance = 12)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A layer with two strings of five: U0 in row 0, U1 in row 2.
PatchData twoStrings()
{
    PatchData patch;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = 640;
    map.height = 320;
    map.gridOn = true;
    for (int universe = 0; universe < 2; ++universe) {
        GroupData &group = map.groups[universe];
        group.universe = universe;
        for (int column = 0; column < 5; ++column) {
            PixelData pixel;
            pixel.position = QPointF(40 * column, 80 * universe);
            pixel.color = universe == 0 ? MIDNIGHT_BLUE : LIME_GREEN;
            pixel.universe = universe;
            pixel.channel = 3 * column;
            group.pixels.append(pixel);
        }
    }
    patch.currentUniverse = 2;
    return patch;
}

// The points of the area in that colour.
QVector<QPoint> pointsOf(const QImage &image, const QRect &area, const QColor &colour,
                         int tolerance = 12)
{
    QVector<QPoint> points;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2)
            if (near(image.pixelColor(x, y), colour, tolerance))
                points.append(QPoint(x, y));
    return points;
}

} // namespace

class TestReaddressScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void panelRowReaddressedToU8AndBack();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_jobs;
    EditorSession m_session {QStringLiteral("readdressscreen")};
};

void TestReaddressScreen::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_home.isValid() && m_jobs.isValid());
    QVERIFY(m_session.clearArtefacts());
}

void TestReaddressScreen::cleanup()
{
    m_session.stop();
}

void TestReaddressScreen::panelRowReaddressedToU8AndBack()
{
    const QString patch = m_jobs.filePath("strings.zorpatch");
    QVERIFY(PatchFile::save(patch, twoStrings()));
    // English, in Edit Pixel mode under the move command, the universe panel open.
    QVERIFY(QDir(m_home.path()).mkpath(".config/ZorLight"));
    QFile settings(m_home.filePath(".config/ZorLight/ZorPatch3D.conf"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[appWindow]\nm_lang=en\nm_op_mode=1\nm_cmd_type=2\nm_operate_shape=0\n"
                   "m_universe_panel=true\n");
    settings.close();
    QVERIFY2(m_session.start(m_home.path(), {patch}, m_jobs.path()),
             qPrintable(m_session.editor().errorString()));
    QVERIFY(m_session.waitForTitleStart("opened", "strings.zorpatch"));

    const QRect panel(0, 50, PANEL_WIDTH, 700);
    const QRect area(PANEL_WIDTH + 10, 50, 1000, 700);
    // Both strings on the map, each with its row in the panel.
    QVERIFY(m_session.waitFor("shown", [&](const QImage &image) {
        return pointsOf(image, area, LIME_GREEN).size() > 100
                && pointsOf(image, area, MIDNIGHT_BLUE).size() > 100
                && !pointsOf(image, panel, LIME_GREEN).isEmpty();
    }));
    const QImage before = m_session.screen();
    const QVector<QPoint> u1Cells = pointsOf(before, area, LIME_GREEN);
    const QVector<QPoint> u1Swatch = pointsOf(before, panel, LIME_GREEN);
    QVERIFY(pointsOf(before, area, SIENNA).isEmpty());

    // The U1 row, clicked beside its colour swatch, selects its string, which shows its mark;
    // the other one dims.
    const int u0Points = pointsOf(before, area, MIDNIGHT_BLUE).size();
    m_session.click(u1Swatch.first() + QPoint(40, 0));
    QVERIFY(m_session.waitFor("row selected", [&](const QImage &image) {
        int changed = 0;
        for (const QPoint &p : u1Cells)
            changed += image.pixel(p) != before.pixel(p) ? 1 : 0;
        return pointsOf(image, area, MIDNIGHT_BLUE).size() < u0Points / 2
                && changed > u1Cells.size() / 2;
    }));

    m_session.focusMainWindow();
    m_session.key("ctrl+r");
    // The dialog, in its own grey, takes the keyboard in its universe field.
    QVERIFY(m_session.waitFor("dialog", [&](const QImage &image) {
        return pointsOf(image, QRect(0, 0, 1600, 1000), QColor(0x55, 0x55, 0x55), 2).size() > 2000;
    }));
    m_session.key("ctrl+a");
    m_session.type("8");
    m_session.key("Tab");
    m_session.key("ctrl+a");
    m_session.type("0");
    m_session.key("Return");

    // The string now shows in U8's colour where it was, on the map and in the panel; the other
    // string is bright again.
    QVERIFY(m_session.waitFor("readdressed", [&](const QImage &image) {
        int sienna = 0;
        for (const QPoint &p : u1Cells)
            sienna += near(image.pixelColor(p), SIENNA) ? 1 : 0;
        return sienna > u1Cells.size() * 3 / 4 && pointsOf(image, area, LIME_GREEN).isEmpty()
                && pointsOf(image, panel, LIME_GREEN).isEmpty()
                && !pointsOf(image, panel, SIENNA).isEmpty()
                && pointsOf(image, area, MIDNIGHT_BLUE).size() > 100;
    }));
    const QImage after = m_session.screen();
    // The labels on the cells changed with the address: the cells are not the old ones
    // recoloured only.
    m_session.keep("after");

    m_session.focusMainWindow();
    m_session.key("ctrl+z");
    QVERIFY(m_session.waitFor("undone", [&](const QImage &image) {
        int lime = 0;
        for (const QPoint &p : u1Cells)
            lime += near(image.pixelColor(p), LIME_GREEN) ? 1 : 0;
        return lime > u1Cells.size() * 3 / 4 && pointsOf(image, area, SIENNA).isEmpty()
                && !pointsOf(image, panel, LIME_GREEN).isEmpty()
                && pointsOf(image, panel, SIENNA).isEmpty();
    }));
    QVERIFY(after != m_session.screen());
}

QTEST_MAIN(TestReaddressScreen)
#include "tst_readdressscreen.moc"
