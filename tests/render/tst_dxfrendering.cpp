// What the user sees of a DXF placement on the real scene graph: the drawing's outlines as the
// white trace before Enter, its pixels in their universe colours after; and the wiring sheet of
// the result as a rendered page. With ZORPATCH3D_SCREENSHOTS set to a folder, the frames and the
// page are kept there (the README's pictures come from here).

#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "paperwork/wiringsheet.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"
#include "support/drawnframe.h"
#include "support/mapwindowfixture.h"

#include <QProcess>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage frame(QQuickWindow *window)
{
    return drawnFrame(window);
}

void keep(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("ZORPATCH3D_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + name);
}

int countNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 8)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) <= tolerance
                    && qAbs(c.green() - colour.green()) <= tolerance
                    && qAbs(c.blue() - colour.blue()) <= tolerance;
        }
    return count;
}

} // namespace

class TestDxfRendering : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void previewIsWhiteThenPixelsShow();
};

void TestDxfRendering::initTestCase()
{
    MapWindowFixture probe;
    if (probe.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("needs the OpenGL scene graph (run under an X display with Mesa)");
}

void TestDxfRendering::previewIsWhiteThenPixelsShow()
{
    MapWindowFixture fixture;
    QVariantMap command = MapWindowFixture::drawCommand(QStringLiteral("DXF"));
    command.insert(QStringLiteral("DxfPixelPitch"), QStringLiteral("50"));
    fixture.command()->setCmdVarMap(command);
    PatchMap *map = fixture.createMap(0, 1000, 480, true);
    map->setPosition(QPointF(20, 20));
    fixture.window()->resize(1060, 540);
    QQuickWindow *window = fixture.window();

    QSignalSpy wanted(fixture.command(), &Command::dxfFileWanted);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, {45, 45}));
    QCOMPARE(wanted.count(), 1);
    fixture.command()->supplyDxfFile(
            QUrl::fromLocalFile(QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/installation.dxf"))
                    .toString());
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.command()->isDxfReading(), 20000);
    // 1050 mm by 460 mm at a 50 mm pitch: 21 by 9.2 cells from the click's grid corner.
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect().toAlignedRect(),
             QRect(40, 40, 840, 368));

    const QImage preview = frame(window);
    keep(preview, QStringLiteral("dxf-preview.png"));
    const QRect mapOnScreen(MapWindowFixture::windowPoint(map, {0, 0}),
                            MapWindowFixture::windowPoint(map, {1000, 480}) - QPoint(1, 1));
    // The ring's left and right edges lie on the trace: white there, and no pixel yet.
    const QPoint ringLeft = MapWindowFixture::windowPoint(map, {40 + 40 * 15, 40 + 40 * 3 + 0.5});
    QVERIFY(countNear(preview, QRect(ringLeft - QPoint(2, 2), QSize(5, 5)), Qt::white, 40) > 0);
    QCOMPARE(countNear(preview, mapOnScreen, QColor("midnightblue")), 0);

    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(map->pixelBundle()->pixelCount() > 0);
    const QImage drawn = frame(window);
    keep(drawn, QStringLiteral("dxf-placed.png"));
    QCOMPARE(countNear(drawn, QRect(ringLeft - QPoint(2, 2), QSize(5, 5)), Qt::white, 40), 0);
    QVERIFY(countNear(drawn, mapOnScreen, QColor("midnightblue")) > 1000);

    // The same patch on the wiring sheet, rendered the way a PDF viewer shows it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    QVERIFY(WiringSheet(fixture.collection()->patchData(), QStringLiteral("installation.zorpatch"))
                    .writePdf(pdf));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QVERIFY2(!pdftoppm.isEmpty(), "pdftoppm (poppler-utils) is missing");
    QCOMPARE(QProcess::execute(pdftoppm,
                               {"-png", "-r", "110", "-singlefile", pdf, dir.filePath("page")}),
             0);
    const QImage page(dir.filePath("page.png"));
    QVERIFY(!page.isNull());
    keep(page, QStringLiteral("wiring-sheet.png"));
    QVERIFY(page.width() > page.height());
    QVERIFY(countNear(page, page.rect(), QColor("midnightblue"), 40) > 500);
}

QTEST_MAIN(TestDxfRendering)
#include "tst_dxfrendering.moc"
