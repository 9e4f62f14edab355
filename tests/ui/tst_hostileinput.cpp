// Values a careless user types or opens, on the real window: address fields out of range, a
// draw attempted with one, maps at the last z index stacking supports, and files that are
// refused while the open patch stays.

#include "core/patchdata.h"
#include "support/mainwindowfixture.h"

#include "core/patchlimits.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"
#include "pixel/pixelbundle.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// Drives a real main window through bad input and compares what the user sees with what the patch
// holds afterwards. Before each test, init builds a new window, switches it to English and makes a
// temporary directory; cleanup drops both. Tests that need an open patch write one with writePatch
// and pass its URL to slotOpenPatchFile, then use collection() to see which maps are there.
// Refusals are checked from both sides: a text or signal must appear, and the maps or pixels must
// stay as they were. The range texts are also checked directly, by calling
// Command::addressFieldProblem without typing into a field.
class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addressFieldRanges_data();
    void addressFieldRanges();
    void fieldOutOfRangeShowsItsReasonAtOnce_data();
    void fieldOutOfRangeShowsItsReasonAtOnce();
    void drawWithAFieldOutOfRangeSaysWhy_data();
    void drawWithAFieldOutOfRangeSaysWhy();
    void reasonsAreTranslated();
    void mapsAtTheLastZIndexStayVisible();
    void newMapDialogRefusesWhenNoZIndexIsLeft();
    void refusedFileKeepsTheOpenPatch();

private:
    // Saves a patch under the temporary directory and returns its file URL, or an empty string
    // when saving fails. The caller passes that URL straight to slotOpenPatchFile, so a failed
    // save shows up later as a patch that doesn't open.
    QString writePatch(const QString &name, const QList<int> &zIndexes, bool withPixel = false);
    PatchMapCollection *collection() const;
    // Null when the list, its content item or a visible row for that z index is not there yet,
    // which lets callers poll it with QTRY_VERIFY.
    QQuickItem *row(int zIndex) const;
    bool drawRectangleOn(PatchMap *map);

    // Both are rebuilt for each test, so no window state or saved file carries over from one test
    // or data row to the next.
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHostileInput::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // The editor starts in Chinese; the texts below are the English sources.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestHostileInput::cleanup()
{
    // The window goes first, so the directory is removed only after the editor that opened files
    // in it has been destroyed.
    m_fixture.reset();
    m_dir.reset();
}

QString TestHostileInput::writePatch(const QString &name, const QList<int> &zIndexes,
                                     bool withPixel)
{
    PatchData patch;
    for (int z : zIndexes) {
        // The z index is both the key and the stored field, and the two must agree. Indexes need
        // not be adjacent: {0, 3} gives two maps with a gap between them.
        MapData &map = patch.maps[z];
        map.z = z;
        map.width = 400;
        map.height = 200;
        if (withPixel) {
            // One pixel on channel 0 of universe 0 is enough to make an export non-empty. Without
            // the flag the map has no groups at all, which is what the drawing test relies on when
            // it expects a count of zero.
            GroupData &group = map.groups[0];
            group.universe = 0;
            PixelData pixel;
            pixel.universe = 0;
            pixel.channel = 0;
            group.pixels.append(pixel);
        }
    }
    const QString path = m_dir->filePath(name);
    // The slots that open and export take a URL, not a plain path, hence the conversion.
    return PatchFile::save(path, patch) ? QUrl::fromLocalFile(path).toString() : QString();
}

PatchMapCollection *TestHostileInput::collection() const
{
    return qobject_cast<PatchMapCollection *>(m_fixture->collection());
}

QQuickItem *TestHostileInput::row(int zIndex) const
{
    // Rows are children of the list view's content item, not of the view itself, so the search
    // starts there. A row must also be visible to count, because an item that is hidden can still
    // be among the children.
    auto *list = m_fixture->object("n_patchMapListView");
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    const QString name = QStringLiteral("n_patchMapRow_%1").arg(zIndex);
    for (QQuickItem *candidate : content->childItems()) {
        if (candidate->objectName() == name && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

// Click, move and click again: the rectangle tool's outline over three by two cells.
bool TestHostileInput::drawRectangleOn(PatchMap *map)
{
    QQuickWindow *window = map->window();
    // The corners are given in the map's own coordinates and converted on each use, so the clicks
    // land correctly wherever the map sits or however it is scaled in the window.
    const auto at = [map](const QPointF &p) {
        return map->mapToScene(p).toPoint();
    };
    // Each click is a full press and release, so the outline is spanned between two clicks and not
    // by dragging. The moves in between are made with no button held.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at({5, 5}));
    QTest::mouseMove(window, at({50, 30}));
    QTest::mouseMove(window, at({100, 60}));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at({100, 60}));
    return true;
}

// Each row gives a field key, the typed text and the expected reason; an empty reason means the
// text is accepted. There are three kinds of refusal: nothing entered, not a whole number, and a
// number outside the range. The rows sit on and just beyond the limits, for example 2, 3, 512 and
// 513 for channels per universe.
void TestHostileInput::addressFieldRanges_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");

    const QString empty;
    const QString perUniverse = "Enter a whole number from 3 to 512.";
    QTest::newRow("per universe empty") << "ChannelsPerUniverse"
                                        << "" << perUniverse;
    // Spaces alone count as nothing entered, so this gets the same text as the empty field and not
    // the one for letters.
    QTest::newRow("per universe blank") << "ChannelsPerUniverse"
                                        << "  " << perUniverse;
    QTest::newRow("per universe letters") << "ChannelsPerUniverse"
                                          << "abc"
                                          << "Only a whole number from 3 to 512 is allowed here.";
    QTest::newRow("per universe 12x") << "ChannelsPerUniverse"
                                      << "12x"
                                      << "Only a whole number from 3 to 512 is allowed here.";
    QTest::newRow("per universe 1.5") << "ChannelsPerUniverse"
                                      << "1.5"
                                      << "Only a whole number from 3 to 512 is allowed here.";
    QTest::newRow("per universe negative") << "ChannelsPerUniverse"
                                           << "-3"
                                           << "-3 is outside the range from 3 to 512.";
    // Too large for 32 bits. The reason must repeat the digits as typed, not a wrapped or clamped
    // number.
    QTest::newRow("per universe 99999999999") << "ChannelsPerUniverse"
                                              << "99999999999"
                                              << "99999999999 is outside the range from 3 to 512.";
    // No 64-bit integer holds these 23 digits, so a plain conversion fails just as it does for
    // letters. The text must still be treated as a number out of range and be quoted in full.
    QTest::newRow("per universe beyond 64 bits")
            << "ChannelsPerUniverse"
            << "99999999999999999999999"
            << "99999999999999999999999 is outside the range from 3 to 512.";
    QTest::newRow("per universe 2") << "ChannelsPerUniverse"
                                    << "2"
                                    << "2 is outside the range from 3 to 512.";
    QTest::newRow("per universe 3") << "ChannelsPerUniverse"
                                    << "3" << empty;
    // Spaces around a valid number are tolerated, and 512 itself belongs to the range.
    QTest::newRow("per universe 512") << "ChannelsPerUniverse"
                                      << " 512 " << empty;
    QTest::newRow("per universe 513") << "ChannelsPerUniverse"
                                      << "513"
                                      << "513 is outside the range from 3 to 512.";
    QTest::newRow("universe empty") << "ManualAssignUniverse"
                                    << ""
                                    << "Enter a whole number from 0 to 32767.";
    QTest::newRow("universe letters") << "ManualAssignUniverse"
                                      << "one"
                                      << "Only a whole number from 0 to 32767 is allowed here.";
    QTest::newRow("universe -5") << "ManualAssignUniverse"
                                 << "-5"
                                 << "-5 is outside the range from 0 to 32767.";
    QTest::newRow("universe 99999999999") << "ManualAssignUniverse"
                                          << "99999999999"
                                          << "99999999999 is outside the range from 0 to 32767.";
    QTest::newRow("universe 0") << "ManualAssignUniverse"
                                << "0" << empty;
    QTest::newRow("universe 32767") << "ManualAssignUniverse"
                                    << "32767" << empty;
    QTest::newRow("universe 32768") << "ManualAssignUniverse"
                                    << "32768"
                                    << "32768 is outside the range from 0 to 32767.";
    QTest::newRow("begin empty") << "ManualChannelsBeginFrom"
                                 << ""
                                 << "Enter a whole number from 0 to 511.";
    QTest::newRow("begin -1") << "ManualChannelsBeginFrom"
                              << "-1"
                              << "-1 is outside the range from 0 to 511.";
    QTest::newRow("begin 511") << "ManualChannelsBeginFrom"
                               << "511" << empty;
    // The begin field stops at 511 while the end field accepts 512, so the same text is refused
    // here and accepted in the "end 512" row.
    QTest::newRow("begin 512") << "ManualChannelsBeginFrom"
                               << "512"
                               << "512 is outside the range from 0 to 511.";
    QTest::newRow("end letters") << "ManualChannelsEndTo"
                                 << "x"
                                 << "Only a whole number from 0 to 512 is allowed here.";
    QTest::newRow("end 0") << "ManualChannelsEndTo"
                           << "0" << empty;
    QTest::newRow("end 512") << "ManualChannelsEndTo"
                             << "512" << empty;
    QTest::newRow("end 513") << "ManualChannelsEndTo"
                             << "513"
                             << "513 is outside the range from 0 to 512.";
    // A key that is not an address field gets no reason whatever its text, even letters that the
    // address fields would refuse.
    QTest::newRow("not an address field") << "DrawDirection"
                                          << "abc" << empty;
}

void TestHostileInput::addressFieldRanges()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QTEST(Command::addressFieldProblem(key, text), "problem");
}

void TestHostileInput::fieldOutOfRangeShowsItsReasonAtOnce_data()
{
    QTest::addColumn<QString>("field");
    // Picks manual or automatic address assignment before the field is looked up, so that each row
    // runs under the method its field belongs to.
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("channels per universe, letters")
            << "n_channelsPerUniverse" << false << "abc"
            << "Only a whole number from 3 to 512 is allowed here.";
    QTest::newRow("channels per universe, 99999999999")
            << "n_channelsPerUniverse" << false << "99999999999"
            << "99999999999 is outside the range from 3 to 512.";
    QTest::newRow("manual universe, -5") << "n_manualAssignUniverse" << true << "-5"
                                         << "-5 is outside the range from 0 to 32767.";
    QTest::newRow("channel begin, 600") << "n_channelBeginFrom" << true << "600"
                                        << "600 is outside the range from 0 to 511.";
    QTest::newRow("channel end, empty") << "n_channelUniverseEndTo" << true << ""
                                        << "Enter a whole number from 0 to 512.";
}

void TestHostileInput::fieldOutOfRangeShowsItsReasonAtOnce()
{
    QFETCH(QString, field);
    QFETCH(bool, manual);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());
    m_fixture->parameter()->setProperty(
            "m_draw_assign_address_method",
            int(manual ? Command::ASSIGN_ADDRESS_MANUAL : Command::ASSIGN_ADDRESS_AUTO));
    QQuickItem *input = m_fixture->item(field);
    QQuickItem *reason = m_fixture->item(field + "_problem");
    QVERIFY(input && reason);
    // Hidden before typing, so its appearance further down can only come from the text entered.
    QVERIFY(!reason->isVisible());
    auto *frame = input->property("background").value<QQuickItem *>();
    QVERIFY(frame);
    // The border colour before the bad text is kept, so the test can show that the red is a change
    // and not the frame's usual colour.
    const QColor calm
            = frame->property("border").value<QObject *>()->property("color").value<QColor>();

    m_fixture->typeInto(input, text);
    QCOMPARE(input->property("text").toString(), text);
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->property("text").toString(), problem);
    QCOMPARE(frame->property("border").value<QObject *>()->property("color").value<QColor>(),
             QColor("#e53935"));
    QVERIFY(calm != QColor("#e53935"));
    // The reason takes room of its own: nothing below lies on it.
    QVERIFY(input->property("m_problemHeight").toReal() >= reason->height());

    // 3 lies in the range of each field used here (3 to 512, 0 to 32767, 0 to 511 and 0 to 512),
    // so one value clears the reason in each row.
    m_fixture->typeInto(input, "3");
    QVERIFY(!reason->isVisible());
}

void TestHostileInput::drawWithAFieldOutOfRangeSaysWhy_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // The name the refusal must give the field. The test expects "No pixels were drawn. ", then
    // this label and a colon, and leaves the rest of the text open.
    QTest::addColumn<QString>("label");
    QTest::newRow("channels per universe empty") << false << "n_channelsPerUniverse"
                                                 << ""
                                                 << "Channels per universe";
    QTest::newRow("channels per universe letters") << false << "n_channelsPerUniverse"
                                                   << "abc"
                                                   << "Channels per universe";
    QTest::newRow("manual universe empty") << true << "n_manualAssignUniverse"
                                           << ""
                                           << "Universe";
    QTest::newRow("manual universe letters") << true << "n_manualAssignUniverse"
                                             << "u"
                                             << "Universe";
    QTest::newRow("manual universe 99999999999") << true << "n_manualAssignUniverse"
                                                 << "99999999999"
                                                 << "Universe";
    QTest::newRow("manual universe -5") << true << "n_manualAssignUniverse"
                                        << "-5"
                                        << "Universe";
    QTest::newRow("channel end negative") << true << "n_channelUniverseEndTo"
                                          << "-1"
                                          << "Channel End To";
}

void TestHostileInput::drawWithAFieldOutOfRangeSaysWhy()
{
    QFETCH(bool, manual);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, label);

    const QString url = writePatch("one.zorpatch", {0});
    auto *center = m_fixture->centerData();
    QVERIFY(QMetaObject::invokeMethod(center, "slotOpenPatchFile", Q_ARG(QString, url)));
    PatchMap *map = nullptr;
    // QTRY_VERIFY evaluates its expression repeatedly until it holds, so the assignment inside it
    // both waits for the map and leaves the pointer in the variable.
    QTRY_VERIFY((map = collection()->findPatchMap(0)));
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    m_fixture->parameter()->setProperty(
            "m_draw_assign_address_method",
            int(manual ? Command::ASSIGN_ADDRESS_MANUAL : Command::ASSIGN_ADDRESS_AUTO));
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *input = m_fixture->item(field);
    QVERIFY(input);
    QVERIFY(input->setProperty("text", text));
    // The map's top-left corner lies left of the side panel.
    QVERIFY(map->mapToScene({100, 60}).x()
            < m_fixture->item("n_settingScreen")->mapToScene({0, 0}).x());

    // Connected before the first outline, so the count covers both attempts: one refusal after the
    // first, and still one after the second.
    QSignalSpy refused(m_fixture->command(), SIGNAL(drawRefused(QString)));
    QQuickItem *banner = m_fixture->item("n_drawRefusal");
    QVERIFY(banner && !banner->isVisible());
    drawRectangleOn(map);
    QCOMPARE(refused.count(), 1);
    // A refused draw must leave nothing behind, not even the pixels that could have been given an
    // address.
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
    QVERIFY(banner->isVisible());
    const QString shown = m_fixture->item("n_drawRefusalText")->property("text").toString();
    QVERIFY2(shown.startsWith("No pixels were drawn. " + label + ": "), qPrintable(shown));
    // The banner shows exactly the text the signal carried, so the two cannot drift apart.
    QCOMPARE(shown, refused.at(0).at(0).toString());

    // Put right, the same outline draws: three by two cells.
    QVERIFY(input->setProperty("text", field == "n_channelUniverseEndTo" ? "512" : "7"));
    // By now the channel end holds 512, the top of its range, and the other fields hold 7, which
    // suits both 3 to 512 and 0 to 32767. The refusal count stays at one and the six cells become
    // six pixels.
    drawRectangleOn(map);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(map->pixelBundle()->pixelCount(), 6);
}

void TestHostileInput::reasonsAreTranslated()
{
    QObject *center = m_fixture->centerData();
    // Undoes the English that init selected. The texts below are fetched after the switch, both
    // from the panel and from static functions that have no window of their own.
    QVERIFY(QMetaObject::invokeMethod(center, "setLang", Q_ARG(QString, "cn")));
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QQuickItem *input = m_fixture->item("n_channelsPerUniverse");
    QVERIFY(input);
    QVERIFY(input->setProperty("text", "600"));
    QCOMPARE(m_fixture->item("n_channelsPerUniverse_problem")->property("text").toString(),
             QString::fromUtf8("600 超出了 3 到 512 的范围。"));
    QCOMPARE(Command::addressFieldProblem("ManualAssignUniverse", ""),
             QString::fromUtf8("请输入 0 到 32767 之间的整数。"));
    QCOMPARE(PatchFile::statusText(PatchFile::NotRegularFile),
             QString::fromUtf8("这不是普通文件（而是文件夹、管道或设备）。"));
    // The directory "missing" is never created, so the write has to fail and report it rather than
    // make the folder.
    QVERIFY(PixelExportFile::write(m_dir->filePath("missing/x.zorpixel"), PatchData()) == false);
    QString problem;
    // With a limit of 10 even an empty patch is too much, which brings up the message about
    // remaining disk space. Only a fragment is compared, because the full text may carry figures.
    PixelExportFile::writeWithin(m_dir->filePath("x.zorpixel"), PatchData(), 10, &problem);
    QVERIFY2(problem.contains(QString::fromUtf8("磁盘仅剩")), qPrintable(problem));
}

void TestHostileInput::mapsAtTheLastZIndexStayVisible()
{
    const int last = PatchLimits::MAX_Z;
    // The collection and the shared limits must name the same last index, since the rest of the
    // test counts from it.
    QCOMPARE(collection()->maxZIndex(), last);
    // Starts one place before the end, at 98 when the last index is 99, so a single click on that
    // row's add button reaches the limit.
    const QString url = writePatch("deep.zorpatch", {last - 1});
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "slotOpenPatchFile",
                                      Q_ARG(QString, url)));
    QTRY_VERIFY(collection()->findPatchMap(last - 1));

    m_fixture->click(m_fixture->item("n_opModeZEdit"));
    QVERIFY(m_fixture->openSettingPanel());
    QTRY_VERIFY(row(last - 1));
    m_fixture->click(row(last - 1)->findChild<QQuickItem *>("n_addCol"));
    PatchMap *deepest = collection()->findPatchMap(last);
    QVERIFY(deepest);
    // Above the patch area's watermark (stacking 0), and so drawn.
    QVERIFY(deepest->z() > 0);
    QCOMPARE(deepest->z(), qreal(PatchLimits::stackingValue(last)));

    // Behind the last one there is no further place.
    QTRY_VERIFY(row(last));
    QQuickItem *add = row(last)->findChild<QQuickItem *>("n_addCol");
    QVERIFY(add);
    QVERIFY(!add->property("m_canAdd").toBool());
    // Clicked although the row says nothing can be added: the click itself must have no effect,
    // not just the property. The two maps are the one opened and the one added.
    m_fixture->click(add);
    QCOMPARE(collection()->patchMapCount(), 2);
    QVERIFY(!collection()->findPatchMap(last + 1));
}

void TestHostileInput::newMapDialogRefusesWhenNoZIndexIsLeft()
{
    QList<int> all;
    // The upper bound is included, so indexes 0 to 99 give 100 maps, which is why the counts below
    // compare with MAX_Z + 1.
    for (int z = 0; z <= PatchLimits::MAX_Z; ++z)
        all.append(z);
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "slotOpenPatchFile",
                                      Q_ARG(QString, writePatch("full.zorpatch", all))));
    QTRY_COMPARE(collection()->patchMapCount(), PatchLimits::MAX_Z + 1);

    m_fixture->click(m_fixture->item("n_opModeZEdit"));
    QVERIFY(m_fixture->openSettingPanel());
    m_fixture->click(m_fixture->item("n_newPatchMapButton"));
    QObject *dialog = m_fixture->object("n_newPatchMapDialog");
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("visible").toBool());
    auto *widthField = dialog->findChild<QQuickItem *>("n_widthTextField");
    auto *heightField = dialog->findChild<QQuickItem *>("n_heightTextField");
    QVERIFY(widthField && heightField);
    // A valid size of 10 by 5 leaves the lack of a free z index as the only reason to refuse.
    QVERIFY(widthField->setProperty("text", "10"));
    QVERIFY(heightField->setProperty("text", "5"));
    QCOMPARE(dialog->findChild<QObject *>("n_newPatchMapProblem")->property("text").toString(),
             QString("No further map fits: z indexes run from 0 to 99."));
    QVERIFY(!dialog->property("m_acceptable").toBool());
    QQuickItem *ok = m_fixture->dialogButton(dialog, "OK");
    QVERIFY(ok);
    // OK is pressed even though the dialog is not acceptable, to show that no map is created by
    // that route either.
    m_fixture->click(ok);
    QCOMPARE(collection()->patchMapCount(), PatchLimits::MAX_Z + 1);
    QVERIFY(!collection()->findPatchMap(PatchLimits::MAX_Z + 1));
}

void TestHostileInput::refusedFileKeepsTheOpenPatch()
{
    // The map at 3 is the witness. The refused file also holds two maps, at 0 and 100, so the
    // count alone could not tell the old patch from the new one.
    const QString good = writePatch("good.zorpatch", {0, 3});
    QObject *center = m_fixture->centerData();
    QVERIFY(QMetaObject::invokeMethod(center, "slotOpenPatchFile", Q_ARG(QString, good)));
    QTRY_COMPARE(collection()->patchMapCount(), 2);

    // Attached after the good file has opened, so the indexes 0, 1 and 2 used below match the
    // three failures in order. The counts are compared without waiting, which means the error must
    // be emitted before the slot returns.
    QSignalSpy problems(center, SIGNAL(fileError(QString, QString)));
    const QString deep = writePatch("z100.zorpatch", {0, 100});
    QVERIFY(QMetaObject::invokeMethod(center, "slotOpenPatchFile", Q_ARG(QString, deep)));
    QCOMPARE(problems.count(), 1);
    QVERIFY2(problems.at(0).at(1).toString().contains("100"),
             qPrintable(problems.at(0).at(1).toString()));
    QCOMPARE(collection()->patchMapCount(), 2);
    QVERIFY(collection()->findPatchMap(3));

    // Opening a pipe for reading normally blocks until someone writes to it, and nobody does here.
    // The file's kind therefore has to be checked before it is opened, or the window would hang
    // instead of showing a reason.
    QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath("pipe.zorpatch")).constData(), 0600) == 0);
    QVERIFY(QMetaObject::invokeMethod(
            center, "slotOpenPatchFile",
            Q_ARG(QString, QUrl::fromLocalFile(m_dir->filePath("pipe.zorpatch")).toString())));
    QCOMPARE(problems.count(), 2);
    // Only the end of the message is compared, which leaves room for words in front of the status
    // text.
    QVERIFY2(problems.at(1).at(1).toString().endsWith(
                     PatchFile::statusText(PatchFile::NotRegularFile)),
             qPrintable(problems.at(1).at(1).toString()));
    QCOMPARE(collection()->patchMapCount(), 2);

    // An export that cannot be written says so as well; the maps are given a pixel, since an
    // export of no pixels is refused before it is written.
    QVERIFY(QMetaObject::invokeMethod(center, "slotOpenPatchFile",
                                      Q_ARG(QString, writePatch("pixel.zorpatch", {0}, true))));
    // Waiting for one map confirms that the new patch has replaced the two-map one, so the export
    // below works on the map that has a pixel.
    QTRY_COMPARE(collection()->patchMapCount(), 1);
    const QString nowhere
            = QUrl::fromLocalFile(m_dir->filePath("missing/pixels.zorpixel")).toString();
    QVERIFY(QMetaObject::invokeMethod(center, "slotExportPixelsFile", Q_ARG(QString, nowhere)));
    QCOMPARE(problems.count(), 3);
    QVERIFY2(problems.at(2).at(1).toString().contains("could not be written"),
             qPrintable(problems.at(2).at(1).toString()));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
ZORPATCH3D_GUI_TEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
