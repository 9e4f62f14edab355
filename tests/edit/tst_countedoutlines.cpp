/*
 * Draws circles and lines with a requested pixel count through a map's dispatcher and checks where
 * the pixels land, how they are addressed and when the draw is refused. A CountFixture sets the
 * command first and then sends the clicks of an outline; the result is read back from the pixel
 * bundle, the drawRefused signal and the undo history. Expected positions are computed here from
 * the shape's geometry, independently of the drawing code. For refusals, the size named in the
 * message is parsed and drawn again to prove that it fits.
 */
#include "core/gridhelpers.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>

// Circles and lines drawn with a pixel count: exactly that many pixels, each in a cell of its
// own, evenly spaced along the outline in the track's order, or nothing and a message that
// names the smallest size that fits.

namespace {

// Each test makes a fixture of its own, so pixels, history and command settings do not leak from
// one data row to the next.
class CountFixture
{
public:
    CountFixture() : map(window.createMap(0, 6000, 6000, false)) { }

    // Sets the command for the outlines that follow. The count goes in as text, the form in which
    // countOutOfRangeIsRefused() can also pass malformed input.
    void use(const QString &shape, const QString &direction, int count)
    {
        QVariantMap command = MapWindowFixture::drawCommand(shape, direction);
        command.insert(QStringLiteral("PixelCount"), QString::number(count));
        window.command()->setCmdVarMap(command);
    }
    // The first press starts the outline, the hover stretches it and the second press finishes it.
    // After a finished or refused outline the next call starts a new one, which the tests rely on
    // when they draw repeatedly.
    void outline(const QPointF &a, const QPointF &b)
    {
        map->dispatcher()->mousePress(a);
        map->dispatcher()->hoverMove(b);
        map->dispatcher()->mousePress(b);
    }
    // The map's pixels in the order they were addressed.
    QList<Pixel *> inAddressOrder() const
    {
        QList<Pixel *> all;
        for (const UniversePixels &group : map->pixelBundle()->groups())
            all += group.pixels;
        return all;
    }

    // Must stay declared before map: members are initialised in declaration order, and map is
    // created by this window.
    MapWindowFixture window;
    PatchMap *map;
};

// The point at fraction t along the circle through the frame's inscribed ellipse, from 3
// o'clock, clockwise on the screen (y grows downwards).
QPointF onCircle(const QRectF &frame, double t)
{
    // With y growing downwards, a positive sine moves down the screen. For the frame (100, 100,
    // 400, 400), t = 0.25 gives (300, 500), the bottom of the ring; a negative t walks the other
    // way.
    const double angle = 2 * M_PI * t;
    return frame.center()
            + QPointF(frame.width() / 2 * std::cos(angle), frame.height() / 2 * std::sin(angle));
}

// The numbers of the message's "at least W × H units" or "of length L or more".
QList<int> smallestSizeIn(const QString &message)
{
    QList<int> numbers;
    const QRegularExpression least(
            QStringLiteral("at least (\\d+) × (\\d+) units|of length (\\d+) or more"));
    // A ring's message fills groups 1 and 2, a line's message fills group 3 and leaves the first
    // two empty. Skipping empty groups gives two numbers for a ring, one for a line, and none when
    // the wording does not match, which the callers check by the list's size.
    const QRegularExpressionMatch match = least.match(message);
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) {
        if (!match.captured(i).isEmpty())
            numbers.append(match.captured(i).toInt());
    }
    return numbers;
}

} // namespace

class TestCountedOutlines : public QObject
{
    Q_OBJECT

private slots:
    void ringPlacesExactlyTheCountEvenlyInCellsOfTheirOwn_data();
    void ringPlacesExactlyTheCountEvenlyInCellsOfTheirOwn();
    void ringTooSmallIsRefusedNamingTheSmallestThatFits_data();
    void ringTooSmallIsRefusedNamingTheSmallestThatFits();
    void lineSpacesItsPixelsFromEndToEnd_data();
    void lineSpacesItsPixelsFromEndToEnd();
    void lineTooShortIsRefusedNamingTheLengthThatFits();
    void fillDirectionOrdersTheRingLineByLine();
    void ringOverHeldCellsDrawsNothing();
    void emptyCountKeepsOnePixelPerCell();
    void countOutOfRangeIsRefused_data();
    void countOutOfRangeIsRefused();
};

void TestCountedOutlines::ringPlacesExactlyTheCountEvenlyInCellsOfTheirOwn_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QRectF>("frame");
    QTest::newRow("12, clockwise") << 12 << "CLOCKWISE" << QRectF(100, 100, 400, 400);
    QTest::newRow("12, counter-clockwise")
            << 12 << "COUNTER_CLOCKWISE" << QRectF(100, 100, 400, 400);
    // Neighbouring points lie about 68 units apart here. That exceeds the diagonal of a 40-unit
    // cell, about 57, so two neighbours cannot fall into the same cell wherever the grid cuts the
    // ring.
    QTest::newRow("120, clockwise") << 120 << "CLOCKWISE" << QRectF(40, 40, 2600, 2600);
    QTest::newRow("121, clockwise, off the grid")
            << 121 << "CLOCKWISE" << QRectF(57, 13, 2640, 2640);
    QTest::newRow("121, counter-clockwise")
            << 121 << "COUNTER_CLOCKWISE" << QRectF(40, 40, 2640, 2640);
}

void TestCountedOutlines::ringPlacesExactlyTheCountEvenlyInCellsOfTheirOwn()
{
    QFETCH(int, count);
    QFETCH(QString, direction);
    QFETCH(QRectF, frame);
    CountFixture f;
    QSignalSpy refused(f.window.command(), &Command::drawRefused);
    // Taken before drawing, because the check at the end is about the one step that the ring adds,
    // not about an absolute count.
    const int steps = f.window.collection()->history()->count();
    f.use(QStringLiteral("CIRCLE"), direction, count);
    f.outline(frame.topLeft(), frame.bottomRight());

    QCOMPARE(refused.count(), 0);
    const QList<Pixel *> pixels = f.inAddressOrder();
    QCOMPARE(pixels.size(), count);
    QSet<QPoint> cells;
    for (const Pixel *pixel : pixels)
        cells.insert(gridIndex(pixel->position()));
    // A set drops duplicates, so an equal size proves that no two pixels share a cell.
    QCOMPARE(cells.size(), count);
    // The k-th pixel addressed holds the k-th point of the ring, walked the track's way: its
    // cell's corner lies within one cell up and left of the exact point.
    const double sense = direction == QLatin1String("CLOCKWISE") ? 1 : -1;
    for (int k = 0; k < count; ++k) {
        // Divided by count, not count - 1: a ring is closed, and its last point must not meet the
        // first. With 12 pixels, k = 3 is a quarter turn.
        const QPointF exact = onCircle(frame, sense * double(k) / count);
        const QPointF offset = exact - pixels.at(k)->position();
        // The half unit on either side allows for points that lie on a cell edge, where rounding
        // may choose either neighbour.
        QVERIFY2(offset.x() > -0.5 && offset.x() < GRID_PITCH + 0.5 && offset.y() > -0.5
                         && offset.y() < GRID_PITCH + 0.5,
                 qPrintable(QStringLiteral("pixel %1 at (%2, %3), its point at (%4, %5)")
                                    .arg(k)
                                    .arg(pixels.at(k)->position().x())
                                    .arg(pixels.at(k)->position().y())
                                    .arg(exact.x())
                                    .arg(exact.y())));
    }
    // The whole ring is one undo step, however many pixels it has.
    QCOMPARE(f.window.collection()->history()->count(), steps + 1);
}

void TestCountedOutlines::ringTooSmallIsRefusedNamingTheSmallestThatFits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QRectF>("frame");
    // The circumference is about 377 units, some 31 for each of 12 pixels, which is less than a
    // cell. The other rows are tighter still, with about 10 and 17 units per pixel.
    QTest::newRow("12 on 3 cells") << 12 << QRectF(40, 40, 120, 120);
    QTest::newRow("120 on 400 units") << 120 << QRectF(40, 40, 400, 400);
    QTest::newRow("121 on an ellipse") << 121 << QRectF(80, 120, 900, 300);
}

void TestCountedOutlines::ringTooSmallIsRefusedNamingTheSmallestThatFits()
{
    QFETCH(int, count);
    QFETCH(QRectF, frame);
    CountFixture f;
    QSignalSpy refused(f.window.command(), &Command::drawRefused);
    const int steps = f.window.collection()->history()->count();
    f.use(QStringLiteral("CIRCLE"), QStringLiteral("CLOCKWISE"), count);
    f.outline(frame.topLeft(), frame.bottomRight());

    QCOMPARE(refused.count(), 1);
    QCOMPARE(f.inAddressOrder().size(), 0);
    // A refused draw must not leave an empty undo step behind.
    QCOMPARE(f.window.collection()->history()->count(), steps);
    const QString message = refused.at(0).at(0).toString();
    QVERIFY2(message.contains(QString::number(count)), qPrintable(message));
    const QList<int> least = smallestSizeIn(message);
    QVERIFY2(least.size() == 2, qPrintable(message));
    // Compares the larger sides and scales both sides by the result, so the ellipse keeps its
    // proportions when it is drawn again.
    const double factor
            = double(std::max(least.at(0), least.at(1))) / std::max(frame.width(), frame.height());
    QVERIFY(factor > 1);

    // One unit smaller, grown from the same corner, still does not fit.
    const double largerSide = std::max(frame.width(), frame.height());
    // Turns the named size less one unit back into a scale. If 800 were named for a side of 400,
    // factor would be 2 and this 799 / 400 = 1.9975.
    const double shortFactor = (std::ceil(largerSide * factor) - 1) / largerSide;
    // When the named size is just one unit above the frame, the smaller try would repeat the
    // outline already refused, so it is left out and the refusal count below stays at 1.
    if (shortFactor > 1) {
        f.outline(frame.topLeft(),
                  frame.topLeft() + (frame.bottomRight() - frame.topLeft()) * shortFactor);
        QCOMPARE(refused.count(), 2);
        QCOMPARE(f.inAddressOrder().size(), 0);
    }
    // The size named fits, grown from the same corner.
    f.outline(frame.topLeft(), frame.topLeft() + (frame.bottomRight() - frame.topLeft()) * factor);
    QCOMPARE(refused.count(), shortFactor > 1 ? 2 : 1);
    QCOMPARE(f.inAddressOrder().size(), count);
    QSet<QPoint> cells;
    for (const Pixel *pixel : f.inAddressOrder())
        cells.insert(gridIndex(pixel->position()));
    QCOMPARE(cells.size(), count);
}

void TestCountedOutlines::lineSpacesItsPixelsFromEndToEnd_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Twelve pixels have eleven intervals: 880 / 11 = 80 units, so every second cell of the row is
    // taken, from x = 0 to x = 880.
    QTest::newRow("12 along a row") << 12 << "CLOCKWISE" << QPointF(20, 20) << QPointF(900, 20);
    QTest::newRow("12 diagonally, backwards")
            << 12 << "COUNTER_CLOCKWISE" << QPointF(100, 100) << QPointF(900, 700);
    // Each step climbs about 43.7 units, just over one cell, which keeps the pixels apart although
    // the line moves only about 5 units sideways per step.
    QTest::newRow("120 steeply up")
            << 120 << "CLOCKWISE" << QPointF(300, 5500) << QPointF(900, 300);
    QTest::newRow("one pixel at the start")
            << 1 << "CLOCKWISE" << QPointF(130, 90) << QPointF(500, 90);
}

void TestCountedOutlines::lineSpacesItsPixelsFromEndToEnd()
{
    QFETCH(int, count);
    QFETCH(QString, direction);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    CountFixture f;
    f.use(QStringLiteral("LINE"), direction, count);
    f.outline(from, to);

    const QList<Pixel *> pixels = f.inAddressOrder();
    QCOMPARE(pixels.size(), count);
    const bool forward = direction == QLatin1String("CLOCKWISE");
    for (int k = 0; k < count; ++k) {
        // Both ends carry a pixel, hence count - 1. A single pixel has no interval, and the
        // special case avoids 0 / 0 and puts it at the start.
        const double t = count == 1 ? 0 : double(k) / (count - 1);
        // Counter-clockwise addressing begins at the end of the drag: pixel 0 of the diagonal row
        // belongs to (900, 700) and stands at (880, 680).
        const QPointF exact = forward ? from + (to - from) * t : to + (from - to) * t;
        QCOMPARE(pixels.at(k)->position(), snapDown(exact));
    }
}

void TestCountedOutlines::lineTooShortIsRefusedNamingTheLengthThatFits()
{
    CountFixture f;
    QSignalSpy refused(f.window.command(), &Command::drawRefused);
    f.use(QStringLiteral("LINE"), QStringLiteral("CLOCKWISE"), 30);
    const QPointF from(45, 45);
    const QPointF direction(0.6, 0.8); // a line of 500 units to (345, 445)
    // The direction has length 1 (0.36 + 0.64), so the factor is the line's length in units and
    // can be compared with the number in the message.
    f.outline(from, from + direction * 500);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(f.inAddressOrder().size(), 0);
    const QList<int> least = smallestSizeIn(refused.at(0).at(0).toString());
    QCOMPARE(least.size(), 1);
    QVERIFY(least.at(0) > 500);

    // The length named, in the same direction, fits; a unit less does not.
    f.outline(from, from + direction * (least.at(0) - 1));
    QCOMPARE(refused.count(), 2);
    f.outline(from, from + direction * least.at(0));
    // The count stays at 2, so this last outline was accepted.
    QCOMPARE(refused.count(), 2);
    QCOMPARE(f.inAddressOrder().size(), 30);
}

void TestCountedOutlines::fillDirectionOrdersTheRingLineByLine()
{
    CountFixture f;
    f.use(QStringLiteral("CIRCLE"), QStringLiteral("SNAKE_LEFT_RIGHT"), 24);
    f.outline(QPointF(40, 40), QPointF(840, 840));
    const QList<Pixel *> pixels = f.inAddressOrder();
    QCOMPARE(pixels.size(), 24);
    // Rows from the top; the first row left to right, each next one turned.
    const int firstRow = gridIndex(pixels.first()->position()).y();
    for (int k = 1; k < pixels.size(); ++k) {
        const QPoint a = gridIndex(pixels.at(k - 1)->position());
        const QPoint b = gridIndex(pixels.at(k)->position());
        QVERIFY(b.y() >= a.y());
        if (a.y() == b.y()) {
            // Parity is taken over grid rows below the first, including rows in which the ring has
            // no pixel. Two rows down the order is left to right again, even if the row between is
            // empty.
            const bool leftToRight = (a.y() - firstRow) % 2 == 0;
            QVERIFY2(leftToRight ? b.x() > a.x() : b.x() < a.x(),
                     qPrintable(QStringLiteral("row %1").arg(a.y())));
        }
    }
}

void TestCountedOutlines::ringOverHeldCellsDrawsNothing()
{
    CountFixture f;
    QSignalSpy refused(f.window.command(), &Command::drawRefused);
    f.use(QStringLiteral("CIRCLE"), QStringLiteral("CLOCKWISE"), 12);
    f.outline(QPointF(40, 40), QPointF(440, 440));
    QCOMPARE(f.inAddressOrder().size(), 12);
    // The same ring shifted by a few units lands on most of the same cells.
    f.outline(QPointF(45, 45), QPointF(445, 445));
    QCOMPARE(refused.count(), 1);
    QVERIFY(refused.at(0).at(0).toString().contains(QStringLiteral("pixels already stand in")));
    // A counted outline is all or nothing: it does not fill the cells that are still free, since
    // that would give fewer pixels than asked for.
    QCOMPARE(f.inAddressOrder().size(), 12);
}

void TestCountedOutlines::emptyCountKeepsOnePixelPerCell()
{
    CountFixture f;
    // A second map gives the comparison draw free cells at the same coordinates; on one map the
    // second line would meet the pixels of the first.
    PatchMap *plain = f.window.createMap(1, 6000, 6000, false);
    QVariantMap command
            = MapWindowFixture::drawCommand(QStringLiteral("LINE"), QStringLiteral("CLOCKWISE"));
    f.window.command()->setCmdVarMap(command);
    plain->dispatcher()->mousePress(QPointF(0, 20));
    plain->dispatcher()->hoverMove(QPointF(400, 20));
    plain->dispatcher()->mousePress(QPointF(400, 20));
    const int perCell = plain->pixelBundle()->pixelCount();
    // Guards the comparison below, which would also hold if neither line drew anything.
    QVERIFY(perCell > 2);

    // Blanks must act like a missing count and not like an invalid one.
    command.insert(QStringLiteral("PixelCount"), QStringLiteral("  "));
    f.window.command()->setCmdVarMap(command);
    f.outline(QPointF(0, 20), QPointF(400, 20));
    QCOMPARE(f.map->pixelBundle()->pixelCount(), perCell);
}

void TestCountedOutlines::countOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("not a number") << "12a";
    QTest::newRow("too many") << "10001";
}

void TestCountedOutlines::countOutOfRangeIsRefused()
{
    QFETCH(QString, text);
    CountFixture f;
    QSignalSpy refused(f.window.command(), &Command::drawRefused);
    // The text is checked in two places: by the static function, which returns a non-empty problem
    // text, and by the draw itself, which must refuse even when nobody asked beforehand.
    QVERIFY(!Command::pixelCountProblem(text).isEmpty());
    QVariantMap command
            = MapWindowFixture::drawCommand(QStringLiteral("CIRCLE"), QStringLiteral("CLOCKWISE"));
    command.insert(QStringLiteral("PixelCount"), text);
    f.window.command()->setCmdVarMap(command);
    f.outline(QPointF(40, 40), QPointF(840, 840));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(f.inAddressOrder().size(), 0);
}

QTEST_MAIN(TestCountedOutlines)
#include "tst_countedoutlines.moc"
