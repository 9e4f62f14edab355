/*
 * Checks how the collection judges the text typed for a new map's side and which z indexes it
 * accepts. The table-driven tests hand each text to two calls that must agree: one returns a
 * problem message, empty when the text is fine, and the other returns the length, which is 0 for
 * refused text. Each test builds its own collection, so no state passes between rows.
 */
#include "patchmap/newmapsize.h"
#include "patchmap/patchmapcollection.h"

#include <QtTest>

// The new-layer dialog's checks, as the collection offers them to it: a side typed in cells,
// its length in map units, and the z indexes a map may take.
class TestNewMapSize : public QObject
{
    Q_OBJECT
private slots:
    void sideIsAWholeCountOfCells_data();
    void sideIsAWholeCountOfCells();
    void problemNamesTheSide();
    void zIndexesRunFromLowestToHighest_data();
    void zIndexesRunFromLowestToHighest();
};

void TestNewMapSize::sideIsAWholeCountOfCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem"); // a word of the problem, empty when there is none
    QTest::addColumn<double>("units");

    QTest::newRow("one cell") << "1"
                              << "" << 40.0;
    // Blanks around the number are dropped before it is read: 25 cells of 40 units make 1000.
    QTest::newRow("spaces around") << "  25 "
                                   << "" << 1000.0;
    QTest::newRow("leading zeros") << "007"
                                   << "" << 280.0;
    QTest::newRow("largest") << "1000"
                             << "" << 40000.0;
    QTest::newRow("empty") << ""
                           << "Enter" << 0.0;
    // Blanks alone count as no input, so the message asks for a value and does not call the text
    // malformed.
    QTest::newRow("spaces only") << "   "
                                 << "Enter" << 0.0;
    QTest::newRow("zero") << "0"
                          << "from 1 to 1000" << 0.0;
    QTest::newRow("one too many") << "1001"
                                  << "from 1 to 1000" << 0.0;
    // Too big for a 32-bit int, yet still made of digits: it must be reported as out of range, not
    // as something other than a whole number.
    QTest::newRow("beyond an int") << "99999999999"
                                   << "from 1 to 1000" << 0.0;
    QTest::newRow("negative") << "-3"
                              << "whole number" << 0.0;
    QTest::newRow("fraction") << "2.5"
                              << "whole number" << 0.0;
    // As a number this would be 1000 and in range, but the text may hold digits only.
    QTest::newRow("exponent") << "1e3"
                              << "whole number" << 0.0;
    QTest::newRow("hex") << "0x10"
                         << "whole number" << 0.0;
    QTest::newRow("space inside") << "1 0"
                                  << "whole number" << 0.0;
    // Unicode classes these characters as decimal digits too, so a check by character class alone
    // would let them through.
    QTest::newRow("Arabic-Indic digits")
            << QString::fromUtf8("\u0661\u0662") << "whole number" << 0.0;
}

void TestNewMapSize::sideIsAWholeCountOfCells()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QFETCH(double, units);

    PatchMapCollection collection;
    // The flag picks the side named in the message: true for width, false for height.
    const QString found = collection.newMapSideProblem(text, true);
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
    // Refused text must give 0 units, so a caller that reads the length alone gets no usable size.
    QCOMPARE(collection.newMapSideUnits(text), units);
    // The map is made in the units of its grid.
    QCOMPARE(collection.gridPitch(), 40);
}

void TestNewMapSize::problemNamesTheSide()
{
    PatchMapCollection collection;
    // One text for each kind of refusal: nothing typed, not a number, out of range. Each message
    // has to name the side.
    for (const QString &text : {QString(), QStringLiteral("x"), QStringLiteral("0")}) {
        QVERIFY(collection.newMapSideProblem(text, true).contains(QLatin1String("width")));
        QVERIFY(collection.newMapSideProblem(text, false).contains(QLatin1String("height")));
    }
}

void TestNewMapSize::zIndexesRunFromLowestToHighest_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lowest") << 0 << true;
    QTest::newRow("highest") << 99 << true;
    QTest::newRow("below") << -1 << false;
    QTest::newRow("above") << 100 << false;
    // The smallest int guards against range arithmetic that would overflow; both ends, 0 and 99,
    // are themselves accepted.
    QTest::newRow("far below") << INT_MIN << false;
}

void TestNewMapSize::zIndexesRunFromLowestToHighest()
{
    QFETCH(int, z);
    QFETCH(bool, accepted);
    PatchMapCollection collection;
    QCOMPARE(collection.acceptsZIndex(z), accepted);
}

QTEST_MAIN(TestNewMapSize)
#include "tst_newmapsize.moc"
