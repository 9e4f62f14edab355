#include "core/celltransform.h"

#include <QtTest>

#include <algorithm>

// Mirrors and quarter turns of cell sets: each lands on whole cells, keeps the set's shape and
// size, and undoes itself (a mirror twice, a turn one way and back), whatever the box's sides.
namespace {

QVector<QPoint> sortedCells(QVector<QPoint> cells)
{
    std::sort(cells.begin(), cells.end(), [](const QPoint &a, const QPoint &b) {
        return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
    });
    return cells;
}

} // namespace

class TestCellTransform : public QObject
{
    Q_OBJECT
private slots:
    void undoesItself_data();
    void undoesItself();
    void turnKeepsTheCentreWithinHalfACell_data() { undoesItself_data(); }
    void turnKeepsTheCentreWithinHalfACell();
    void fourTurnsOfAnEvenDifferenceComeBack();
};

void TestCellTransform::undoesItself_data()
{
    QTest::addColumn<QVector<QPoint>>("cells");
    QTest::newRow("one cell") << QVector<QPoint> {{4, 4}};
    QTest::newRow("square 2 x 2") << QVector<QPoint> {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    QTest::newRow("row of 4, sides differ by 3")
            << QVector<QPoint> {{3, 5}, {4, 5}, {5, 5}, {6, 5}};
    QTest::newRow("3 x 2, sides differ by 1")
            << QVector<QPoint> {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {3, 3}, {2, 3}};
    QTest::newRow("L shape, 2 x 4") << QVector<QPoint> {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}};
    QTest::newRow("negative cells") << QVector<QPoint> {{-3, -1}, {-1, -1}, {-2, 0}};
}

void TestCellTransform::undoesItself()
{
    QFETCH(QVector<QPoint>, cells);
    using namespace CellTransform;
    QCOMPARE(apply(MIRROR_LEFT_RIGHT, apply(MIRROR_LEFT_RIGHT, cells)), cells);
    QCOMPARE(apply(MIRROR_TOP_BOTTOM, apply(MIRROR_TOP_BOTTOM, cells)), cells);
    QCOMPARE(apply(ROTATE_COUNTER_CLOCKWISE, apply(ROTATE_CLOCKWISE, cells)), cells);
    QCOMPARE(apply(ROTATE_CLOCKWISE, apply(ROTATE_COUNTER_CLOCKWISE, cells)), cells);
    // A mirror keeps the box; every result is as many distinct cells.
    QCOMPARE(bounds(apply(MIRROR_LEFT_RIGHT, cells)), bounds(cells));
    QCOMPARE(bounds(apply(MIRROR_TOP_BOTTOM, cells)), bounds(cells));
    for (Kind kind :
         {MIRROR_LEFT_RIGHT, MIRROR_TOP_BOTTOM, ROTATE_CLOCKWISE, ROTATE_COUNTER_CLOCKWISE}) {
        QVector<QPoint> moved = sortedCells(apply(kind, cells));
        QCOMPARE(std::unique(moved.begin(), moved.end()), moved.end());
        QCOMPARE(moved.size(), cells.size());
    }
}

void TestCellTransform::turnKeepsTheCentreWithinHalfACell()
{
    QFETCH(QVector<QPoint>, cells);
    using namespace CellTransform;
    const QRect box = bounds(cells);
    for (Kind kind : {ROTATE_CLOCKWISE, ROTATE_COUNTER_CLOCKWISE}) {
        const QRect turned = bounds(apply(kind, cells));
        QCOMPARE(turned.size(), box.size().transposed());
        // Centres in half cells: the sum of a box's first and last cell.
        const int dx = (turned.left() + turned.right()) - (box.left() + box.right());
        const int dy = (turned.top() + turned.bottom()) - (box.top() + box.bottom());
        QVERIFY2(qAbs(dx) <= 1 && qAbs(dy) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(dx).arg(dy)));
        // Between cells, clockwise goes up and left, counter-clockwise down and right.
        if (kind == ROTATE_CLOCKWISE)
            QVERIFY(dx <= 0 && dy <= 0);
        else
            QVERIFY(dx >= 0 && dy >= 0);
    }
}

// A box whose sides differ by an even number of cells turns about a cell's centre (or corner),
// so four turns the same way come back too.
void TestCellTransform::fourTurnsOfAnEvenDifferenceComeBack()
{
    using namespace CellTransform;
    const QVector<QPoint> square {{1, 1}, {3, 1}, {2, 2}, {3, 3}};
    const QVector<QPoint> fiveByThree {{0, 0}, {4, 0}, {2, 2}};
    for (const QVector<QPoint> &cells : {square, fiveByThree}) {
        QVector<QPoint> turned = cells;
        for (int i = 0; i < 4; ++i)
            turned = apply(ROTATE_CLOCKWISE, turned);
        QCOMPARE(turned, cells);
    }
}

QTEST_APPLESS_MAIN(TestCellTransform)
#include "tst_celltransform.moc"
