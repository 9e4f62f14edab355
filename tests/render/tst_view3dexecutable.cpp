#include "core/patchdata.h"
#include "core/pixeladdress.h"
#include "persistence/patchfile.h"
#include "support/editorsession.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The 3-D button sits this far left of the window's right edge, on the tool bar's row.
const QPoint VIEW3D_BUTTON_FROM_RIGHT(347, 24);
// Inside the camera buttons' box at the view's top-left corner, below the tool bar.
const QPoint CAMERA_BOX(10, 76);
const QColor CAMERA_BOX_COLOR(102, 102, 102);

bool near(const QColor &a, const QColor &b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// The built editor, opened on a patch and switched to the 3-D view by a click on its tool-bar
// button: the camera buttons come up and the layer's pixels show in their universe colour,
// framed in the middle of the view.
class TestView3DExecutable : public QObject
{
    Q_OBJECT

private slots:
    void buttonShowsThePatchInThreeDimensions();

private:
    QTemporaryDir m_home;
    EditorSession m_session {QStringLiteral("view3dexecutable")};
};

void TestView3DExecutable::buttonShowsThePatchInThreeDimensions()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_session.clearArtefacts());

    // One layer filled with universe 0's pixels, 20 by 12 cells.
    PatchData patch;
    MapData &map = patch.maps[0];
    map.width = 20 * 40;
    map.height = 12 * 40;
    GroupData &group = map.groups[0];
    group.universe = 0;
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 20; ++column) {
            PixelData p;
            p.position = QPointF(column * 40, row * 40);
            p.universe = 0;
            p.channel = 3 * (group.pixels.size() % 170);
            group.pixels.append(p);
        }
    const QString file = QDir(m_home.path()).filePath(QStringLiteral("cube.zorpatch"));
    QVERIFY(PatchFile::save(file, patch));
    QVERIFY2(m_session.start(m_home.path(), {file}), qPrintable(m_session.editor().errorString()));

    const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
    int width = 0;
    QVERIFY(QTest::qWaitFor(
            [&] {
                width = m_session.windowNamed("ZorPatch3D$").rect.width();
                return width == available;
            },
            20000));
    QVERIFY(m_session.waitForTitleStart(QStringLiteral("opened"), QStringLiteral("cube")));

    const QColor pixelColour = PixelAddress(0, 0).universeColor();
    m_session.click(QPoint(width - VIEW3D_BUTTON_FROM_RIGHT.x(), VIEW3D_BUTTON_FROM_RIGHT.y()));
    QVERIFY(m_session.waitFor(QStringLiteral("view3d-open"), [&](const QImage &image) {
        if (!near(image.pixelColor(CAMERA_BOX), CAMERA_BOX_COLOR))
            return false;
        // Fitted from the front: the middle of the view is the layer's middle.
        const QPoint middle(width / 2, image.height() / 2);
        int hits = 0;
        for (int dy = -60; dy <= 60; dy += 4)
            for (int dx = -60; dx <= 60; dx += 4)
                hits += near(image.pixelColor(middle + QPoint(dx, dy)), pixelColour) ? 1 : 0;
        return hits > 200;
    }));
    m_session.keep(QStringLiteral("view3d"));
}

QTEST_MAIN(TestView3DExecutable)
#include "tst_view3dexecutable.moc"
