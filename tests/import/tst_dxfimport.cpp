// DXF drawings written by an independent writer (ezdxf, at build time) read back as outlines,
// placed on a map and turned into pixels; the placement as the draw page drives it, through the
// command object's file request; and the files that must draw nothing.

#include "edit/command.h"
#include "edit/operateshapedxf.h"
#include "edit/pixelmanagedispatch.h"
#include "import/dxfdrawing.h"
#include "patchmap/patchmap.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/fakeuniversecounter.h"
#include "support/mapwindowfixture.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString drawingPath(const QString &name)
{
    return QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/") + name;
}

// Every pixel as "x,y U<universe> C<channel>", in creation order within each universe.
QStringList describe(const PixelBundle &bundle)
{
    QStringList out;
    for (const UniversePixels &group : bundle.groups()) {
        for (const Pixel *pixel : group.pixels)
            out << QStringLiteral("%1,%2 U%3 C%4")
                            .arg(pixel->position().x())
                            .arg(pixel->position().y())
                            .arg(pixel->address().universe)
                            .arg(pixel->address().channel);
    }
    return out;
}

// Positions alone, in creation order, numbered from the first channel on.
QStringList positions(const QStringList &xy, int universe = 0, int firstChannel = 0)
{
    QStringList out;
    int channel = firstChannel;
    for (const QString &p : xy) {
        out << QStringLiteral("%1 U%2 C%3").arg(p).arg(universe).arg(channel);
        channel += 3;
    }
    return out;
}

DrawSettings settings(Draw::Direction direction, int channelsPerUniverse = 512)
{
    DrawSettings s;
    s.shape = Draw::DXF;
    s.direction = direction;
    s.channelsPerUniverse = channelsPerUniverse;
    return s;
}

QVariantMap dxfCommand(const QString &direction = QStringLiteral("SNAKE_LEFT_RIGHT"))
{
    QVariantMap map = MapWindowFixture::drawCommand(QStringLiteral("DXF"), direction);
    map.insert(QStringLiteral("DxfUnitsPerCell"), QStringLiteral("1"));
    map.insert(QStringLiteral("DxfPixelPitch"), QStringLiteral("50"));
    return map;
}

} // namespace

Q_DECLARE_METATYPE(Draw::Direction)

class TestDxfImport : public QObject
{
    Q_OBJECT
private slots:
    void readsOutlines_data();
    void readsOutlines();
    void splineFromControlPointsIsItsCurve();
    void placedPixels_data();
    void placedPixels();
    void scaleFollowsDeclaredUnits_data();
    void scaleFollowsDeclaredUnits();
    void unreadableDrawingsReportWhy_data();
    void unreadableDrawingsReportWhy();

    void clickAsksForFileThenPreviewsAndDraws();
    void escapeDropsThePreview();
    void drawingLargerThanTheMapIsRefused();
    void onlyTheMapThatAskedTakesTheFile();
    void damagedFileIsReportedAndDrawsNothing_data();
    void damagedFileIsReportedAndDrawsNothing();
};

void TestDxfImport::readsOutlines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<bool>>("closed");
    QTest::addColumn<QRectF>("extents");

    QTest::newRow("line") << "line.dxf" << QList<bool> {false} << QRectF(0, 0, 3, 0);
    QTest::newRow("closed lwpolyline")
            << "lwpolyline.dxf" << QList<bool> {true} << QRectF(0, 0, 4, 2);
    // The half circle between (0, 2) and (4, 2) swings down to y = 0.
    QTest::newRow("bulge") << "bulge.dxf" << QList<bool> {false} << QRectF(0, 0, 4, 2);
    QTest::newRow("polyline") << "polyline.dxf" << QList<bool> {true} << QRectF(0, 0, 3, 3);
    QTest::newRow("circle") << "circle.dxf" << QList<bool> {true} << QRectF(0, 0, 4, 4);
    QTest::newRow("arc") << "arc.dxf" << QList<bool> {false} << QRectF(0, 0, 3, 3);
    QTest::newRow("ellipse") << "ellipse.dxf" << QList<bool> {true} << QRectF(0, -0.5, 6, 3);
    QTest::newRow("spline") << "spline.dxf" << QList<bool> {false} << QRectF();
    QTest::newRow("block inserted twice")
            << "block.dxf" << QList<bool> {true, true} << QRectF(0, 0, 4, 2);
    QTest::newRow("millimetres") << "millimetres.dxf" << QList<bool> {true}
                                 << QRectF(0, 0, 200, 100);
    // The arch's top: the chord's half times the bulge above it.
    QTest::newRow("wide arch") << "arch.dxf" << QList<bool> {true} << QRectF(0, 0, 60000, 11400);
}

void TestDxfImport::readsOutlines()
{
    QFETCH(QString, file);
    QFETCH(QList<bool>, closed);
    QFETCH(QRectF, extents);

    const DxfDrawing drawing = DxfDrawing::read(drawingPath(file));
    QVERIFY2(drawing.isValid(), qPrintable(drawing.errorText()));
    QList<bool> readClosed;
    for (const DxfOutline &outline : drawing.outlines())
        readClosed << outline.closed;
    QCOMPARE(readClosed, closed);
    if (extents.isNull()) {
        // Through its fit points: it reaches the first and the last, and the ones between.
        const QPainterPath path = drawing.outlines().first().path;
        QCOMPARE(path.pointAtPercent(0), QPointF(0, 0));
        QCOMPARE(path.pointAtPercent(1), QPointF(6, 2));
        QCOMPARE(drawing.extents().left(), 0.0);
        QCOMPARE(drawing.extents().right(), 6.0);
        return;
    }
    const QRectF read = drawing.extents();
    for (const auto &pair :
         {qMakePair(read.left(), extents.left()), qMakePair(read.top(), extents.top()),
          qMakePair(read.right(), extents.right()), qMakePair(read.bottom(), extents.bottom())})
        QVERIFY2(qAbs(pair.first - pair.second) < 1e-3,
                 qPrintable(QStringLiteral("%1 for %2").arg(pair.first).arg(pair.second)));
}

void TestDxfImport::splineFromControlPointsIsItsCurve()
{
    const DxfDrawing drawing = DxfDrawing::read(drawingPath("spline_control.dxf"));
    QVERIFY2(drawing.isValid(), qPrintable(drawing.errorText()));
    QCOMPARE(drawing.outlines().size(), 1);
    const QPolygonF points = drawing.outlines().first().path.toSubpathPolygons().first();
    QCOMPARE(points.first(), QPointF(0, 0));
    QCOMPARE(points.last(), QPointF(6, 4));
    // The curve's middle, (3, 2), not the control polygon's corners.
    double nearest = 1e9;
    for (const QPointF &p : points)
        nearest = std::min(nearest, QLineF(p, QPointF(3, 2)).length());
    QVERIFY2(nearest < 0.05, qPrintable(QString::number(nearest)));
    // It passes its inner control points by.
    double nearControl = 1e9;
    for (const QPointF &p : points)
        nearControl = std::min(nearControl, QLineF(p, QPointF(2, 4)).length());
    QVERIFY(nearControl > 0.5);
}

void TestDxfImport::placedPixels_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Draw::Direction>("direction");
    QTest::addColumn<QStringList>("expected");

    QTest::addColumn<int>("channelsPerUniverse");

    const auto row = [](const char *tag, const char *file, Draw::Direction direction,
                        const QStringList &expected, int channelsPerUniverse = 512) {
        QTest::newRow(tag) << QString(file) << direction << expected << channelsPerUniverse;
    };
    // Every drawing is placed with the top-left of its extents at (80, 40), one unit per cell.
    // Closed outlines follow the chosen track.
    row("closed polyline filled", "lwpolyline.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"80,40", "120,40", "160,40", "200,40", "200,80", "160,80", "120,80", "80,80"}));
    // Drawn counter-clockwise in the drawing, walked clockwise on the map from its first
    // corner, the bottom-left one.
    row("closed polyline clockwise", "lwpolyline.dxf", Draw::CLOCKWISE,
        positions({"80,80", "80,40", "120,40", "160,40", "200,40", "240,40", "240,80", "240,120",
                   "200,120", "160,120", "120,120", "80,120"}));
    // The triangle's slanted side runs through grid corners, which count as inside.
    // The first row holding pixels runs left to right, whatever row of the grid it is.
    row("old-style polyline filled", "polyline.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"160,80", "160,120", "120,120"}));
    row("circle filled", "circle.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"120,80", "160,80", "200,80", "200,120", "160,120", "120,120", "120,160",
                   "160,160", "200,160"}));
    // Starts at its rightmost point and turns clockwise on the map.
    row("circle clockwise", "circle.dxf", Draw::CLOCKWISE,
        positions({"240,120", "200,120", "200,160", "160,160", "160,200", "120,200", "120,160",
                   "80,160", "80,120", "80,80", "80,40", "120,40", "160,40", "200,40", "200,80",
                   "240,80"}));
    row("ellipse filled", "ellipse.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"120,80", "160,80", "200,80", "240,80", "280,80", "280,120", "240,120",
                   "200,120", "160,120", "120,120"}));
    // Open outlines are walked from their first point to their last, whatever the track.
    row("line", "line.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"80,40", "120,40", "160,40", "200,40"}));
    row("bulge as half circle", "bulge.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"80,40", "80,80", "120,80", "120,120", "160,120", "160,80", "200,80", "200,40",
                   "240,40", "240,80", "240,120"}));
    row("arc", "arc.dxf", Draw::COUNTER_CLOCKWISE,
        positions({"200,120", "160,120", "160,80", "160,40", "120,40", "80,40"}));
    row("spline through fit points", "spline.dxf", Draw::UNIFY_UP_DOWN,
        positions({"80,120", "80,80", "80,40", "120,40", "160,40", "200,80", "200,120", "240,120",
                   "240,80", "280,80", "280,40", "320,40"}));
    // Two inserts of a unit square, the second twice as large: one outline after the other,
    // the addressing carried on into the next universe.
    row("block inserted twice", "block.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"80,80", "160,40", "200,40"}) + positions({"200,80", "160,80"}, 1), 9);
    row("millimetres at the pitch", "millimetres.dxf", Draw::SNAKE_LEFT_RIGHT,
        positions({"80,40", "120,40", "160,40", "200,40", "200,80", "160,80", "120,80", "80,80"}));
}

void TestDxfImport::placedPixels()
{
    QFETCH(QString, file);
    QFETCH(Draw::Direction, direction);
    QFETCH(QStringList, expected);
    QFETCH(int, channelsPerUniverse);

    const DxfDrawing drawing = DxfDrawing::read(drawingPath(file));
    QVERIFY(drawing.isValid());
    FakeUniverseCounter counter;
    PixelBundle bundle;
    bundle.setUniverseCounter(&counter);
    OperateShapeDxf::drawOutlines(&bundle, drawing.placedAt(QPointF(80, 40), DxfScale()),
                                  settings(direction, channelsPerUniverse));
    QCOMPARE(describe(bundle), expected);
}

void TestDxfImport::scaleFollowsDeclaredUnits_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("unitsPerCell");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<QSizeF>("placedSize");

    // Without declared units the units per cell count and the pitch does not.
    QTest::newRow("unitless, one unit a cell")
            << "lwpolyline.dxf" << 1.0 << 25.0 << QSizeF(160, 80);
    QTest::newRow("unitless, half a unit a cell")
            << "lwpolyline.dxf" << 0.5 << 50.0 << QSizeF(320, 160);
    QTest::newRow("unitless, zero falls back")
            << "lwpolyline.dxf" << 0.0 << 50.0 << QSizeF(160, 80);
    // Millimetres go through the pitch, and the units per cell do not count.
    QTest::newRow("millimetres, 50 mm pitch")
            << "millimetres.dxf" << 4.0 << 50.0 << QSizeF(160, 80);
    QTest::newRow("millimetres, 25 mm pitch")
            << "millimetres.dxf" << 1.0 << 25.0 << QSizeF(320, 160);
    QTest::newRow("millimetres, negative falls back")
            << "millimetres.dxf" << 1.0 << -5.0 << QSizeF(160, 80);
    // Other declared units are millimetres first: 200 by 100 mm at a 50 mm pitch is 4 by 2
    // cells of 40 units, at 25 mm 8 by 4.
    QTest::newRow("centimetres, 50 mm pitch")
            << "centimetres.dxf" << 1.0 << 50.0 << QSizeF(160, 80);
    QTest::newRow("centimetres, 25 mm pitch")
            << "centimetres.dxf" << 4.0 << 25.0 << QSizeF(320, 160);
    QTest::newRow("metres, 50 mm pitch") << "metres.dxf" << 1.0 << 50.0 << QSizeF(160, 80);
    QTest::newRow("metres, 10 mm pitch") << "metres.dxf" << 1.0 << 10.0 << QSizeF(800, 400);
    // 8 by 4 inches at a pitch of one inch, and of two.
    QTest::newRow("inches, one-inch pitch") << "inches.dxf" << 1.0 << 25.4 << QSizeF(320, 160);
    QTest::newRow("inches, two-inch pitch") << "inches.dxf" << 1.0 << 50.8 << QSizeF(160, 80);
}

void TestDxfImport::scaleFollowsDeclaredUnits()
{
    QFETCH(QString, file);
    QFETCH(double, unitsPerCell);
    QFETCH(double, pitch);
    QFETCH(QSizeF, placedSize);

    const DxfDrawing drawing = DxfDrawing::read(drawingPath(file));
    QVERIFY(drawing.isValid());
    DxfScale scale;
    scale.unitsPerCell = unitsPerCell;
    scale.pixelPitchMm = pitch;
    const QVector<DxfOutline> placed = drawing.placedAt(QPointF(40, 80), scale);
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.first().path.boundingRect(), QRectF(QPointF(40, 80), placedSize));
}

void TestDxfImport::unreadableDrawingsReportWhy_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("error");
    QTest::newRow("damaged") << "damaged.dxf" << int(DxfDrawing::CANNOT_READ);
    QTest::newRow("cut off") << "truncated.dxf" << int(DxfDrawing::CANNOT_READ);
    QTest::newRow("text only") << "textonly.dxf" << int(DxfDrawing::NO_OUTLINE);
    QTest::newRow("missing") << "missing.dxf" << int(DxfDrawing::CANNOT_READ);
}

void TestDxfImport::unreadableDrawingsReportWhy()
{
    QFETCH(QString, file);
    QFETCH(int, error);
    const DxfDrawing drawing = DxfDrawing::read(drawingPath(file));
    QCOMPARE(int(drawing.error()), error);
    QVERIFY(drawing.outlines().isEmpty());
    QVERIFY(drawing.errorText().contains(file));
}

namespace {

// A map in a window drawing with the DXF shape, input sent to its dispatcher in map units.
struct PlacementFixture
{
    PlacementFixture() : map(window.createMap(0, 800, 800, true))
    {
        window.command()->setCmdVarMap(dxfCommand());
    }
    void key(int key)
    {
        // Through the map, which turns the action keys into actions.
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeypadModifier);
        QCoreApplication::sendEvent(map, &event);
    }
    QStringList pixels() const { return describe(*map->pixelBundle()); }
    // Hands the file over as the dialog does and waits for the reading in the background.
    bool supply(const QString &file)
    {
        window.command()->supplyDxfFile(
                file.isEmpty() ? QString() : QUrl::fromLocalFile(drawingPath(file)).toString());
        return QTest::qWaitFor([this] { return !window.command()->isDxfReading(); }, 20000);
    }

    MapWindowFixture window;
    PatchMap *map;
    QSignalSpy wanted {window.command(), &Command::dxfFileWanted};
    QSignalSpy failed {window.command(), &Command::dxfImportFailed};
};

} // namespace

void TestDxfImport::clickAsksForFileThenPreviewsAndDraws()
{
    PlacementFixture f;
    f.map->dispatcher()->mousePress({95, 50});
    QCOMPARE(f.wanted.count(), 1);
    // A second click while the UI is still choosing asks nothing more.
    f.map->dispatcher()->mousePress({300, 300});
    QCOMPARE(f.wanted.count(), 1);

    QVERIFY(f.supply("block.dxf"));
    QCOMPARE(f.failed.count(), 0);
    QVERIFY(f.pixels().isEmpty());
    // The preview sits with its top-left on the grid corner of the click.
    const QPainterPath trace = f.map->dispatcher()->visibleTrace();
    QCOMPARE(trace.boundingRect(), QRectF(80, 40, 160, 80));

    // Another click moves it; keypad Enter draws it.
    f.map->dispatcher()->mousePress({45, 125});
    QCOMPARE(f.map->dispatcher()->visibleTrace().boundingRect(), QRectF(40, 120, 160, 80));
    QCOMPARE(f.wanted.count(), 1);
    f.key(Qt::Key_Enter);
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    QCOMPARE(f.pixels(), positions({"40,160", "120,120", "160,120", "160,160", "120,160"}));

    // Enter again draws nothing twice; the next click asks for a file again.
    f.key(Qt::Key_Enter);
    QCOMPARE(f.pixels().size(), 5);
    f.map->dispatcher()->mousePress({95, 50});
    QCOMPARE(f.wanted.count(), 2);
}

void TestDxfImport::escapeDropsThePreview()
{
    PlacementFixture f;
    f.map->dispatcher()->mousePress({95, 50});
    QVERIFY(f.supply("circle.dxf"));
    QVERIFY(!f.map->dispatcher()->visibleTrace().isEmpty());
    f.key(Qt::Key_Escape);
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    f.key(Qt::Key_Enter);
    QVERIFY(f.pixels().isEmpty());

    // A dialog given up on leaves nothing waiting either.
    f.map->dispatcher()->mousePress({95, 50});
    QVERIFY(f.supply(QString()));
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    f.map->dispatcher()->mousePress({95, 50});
    QCOMPARE(f.wanted.count(), 3);
}

void TestDxfImport::drawingLargerThanTheMapIsRefused()
{
    PlacementFixture f;
    QVariantMap command = dxfCommand();
    command.insert(QStringLiteral("DxfPixelPitch"), QStringLiteral("1"));
    f.window.command()->setCmdVarMap(command);
    f.map->dispatcher()->mousePress({95, 50});
    QVERIFY(f.supply("millimetres.dxf"));
    QCOMPARE(f.failed.count(), 1);
    QVERIFY2(f.failed.first().first().toString().contains("200 by 100 cells"),
             qPrintable(f.failed.first().first().toString()));
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    f.key(Qt::Key_Enter);
    QVERIFY(f.pixels().isEmpty());
}

void TestDxfImport::onlyTheMapThatAskedTakesTheFile()
{
    PlacementFixture f;
    PatchMap *other = f.window.createMap(1, 800, 800, true);
    f.map->dispatcher()->mousePress({95, 50});
    // While the dialog is open, a click on another map asks for nothing more.
    other->dispatcher()->mousePress({95, 50});
    QCOMPARE(f.wanted.count(), 1);
    QVERIFY(f.supply("line.dxf"));
    QVERIFY(!f.map->dispatcher()->visibleTrace().isEmpty());
    QVERIFY(other->dispatcher()->visibleTrace().isEmpty());
    // Once answered, the other map may ask.
    other->dispatcher()->mousePress({95, 50});
    QCOMPARE(f.wanted.count(), 2);
}

void TestDxfImport::damagedFileIsReportedAndDrawsNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("damaged") << "damaged.dxf";
    QTest::newRow("cut off") << "truncated.dxf";
    QTest::newRow("no outline") << "textonly.dxf";
}

void TestDxfImport::damagedFileIsReportedAndDrawsNothing()
{
    QFETCH(QString, file);
    PlacementFixture f;
    f.map->dispatcher()->mousePress({95, 50});
    QVERIFY(f.supply(file));
    QCOMPARE(f.failed.count(), 1);
    QVERIFY(f.failed.first().first().toString().contains(file));
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    f.key(Qt::Key_Enter);
    QVERIFY(f.pixels().isEmpty());
}

QTEST_MAIN(TestDxfImport)
#include "tst_dxfimport.moc"
