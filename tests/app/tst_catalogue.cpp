/*
 * Loads two .ts files into maps with the same kind of key and compares them entry by entry.
 * initTestCase fills both maps, m_sources from a fresh lupdate run and m_chinese from the
 * committed file, and the tests after it only read them. The constant tables hold pinned entries
 * and exceptions, which the tests turn into keys to look up or to skip. Each of these tests
 * gathers its faults in a list and hands it to reportAll, whose result decides the check.
 */
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <map>
#include <tuple>

// The catalogues against the interface as it stands in the sources: Qt's lupdate extracts every
// message of src/ and res/ at test time, and each must have its Chinese translation in the
// committed lang_cn.ts, under the same context; the Chinese terms must follow the glossary; and
// no text counts with %n, which English, shown without a catalogue, would leave as "(s)".
// A failure lists every message at fault with its context, so that the gaps can be filled at once.

namespace {

// One message element, filled by readCatalogue between its opening and closing tags. Both
// catalogues use it, though a freshly extracted one has no translations worth reading.
struct Message
{
    QString context;
    QString source;
    QString comment; // the disambiguation, part of the key as for Qt's look-up
    // Decides where the translations come from: the numerusform children when set, the text of the
    // translation element itself when not.
    bool numerus = false;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    QStringList translations; // one, or one per numerus form
};

using Key = std::tuple<QString, QString, QString>;
using Catalogue = std::map<Key, Message>;

// Everything that tells two messages apart must be in here. Without the comment, one English text
// used twice in a context with different disambiguations would be refused by readCatalogue as a
// duplicate.
Key keyOf(const Message &m)
{
    return {m.context, m.source, m.comment};
}

QString describe(const Key &key)
{
    // The two-argument arg() fills both places in one pass. Chained calls would go wrong on a
    // context or source that itself holds a "%1", as many source texts do.
    QString text = QStringLiteral("[%1] \"%2\"").arg(std::get<0>(key), std::get<1>(key));
    if (!std::get<2>(key).isEmpty())
        text += QStringLiteral(" (%1)").arg(std::get<2>(key));
    return text;
}

// Reads the file in one forward pass and stores each message at its closing tag. On failure it
// returns false with the reason in error, and the entries read up to then stay in catalogue, so a
// caller must not use the map after a false.
bool readCatalogue(const QString &path, Catalogue &catalogue, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    bool inMessage = false;
    int sources = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // This refers to the reader's own buffer, and readElementText moves the reader on. The
            // chain reads one element at most per pass, so name is not looked at again after such
            // a call.
            const QStringRef name = xml.name();
            // In a .ts file the name of a context comes before its messages, so the last one read
            // holds for those that follow. The guard keeps a name element inside a message from
            // replacing it.
            if (name == QLatin1String("name") && !inMessage) {
                // readElementText goes on to the closing tag and by default raises a reader error
                // on a nested element. That ends the loop, and the check after it reports the
                // error.
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // Starts from an empty message, so that no comment, type or translation of the one
                // before carries over when this one lacks the element.
                message = Message();
                message.context = context;
                message.numerus
                        = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
                inMessage = true;
                sources = 0;
            } else if (name == QLatin1String("source")) {
                // Counted because a second source element overwrites the first in message.source
                // without a trace. The check at the closing tag needs exactly one: 0 and 2 are
                // both refused.
                ++sources;
                message.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                message.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // A counting message keeps its texts in numerusform children, which
                // readElementText would reject here, so they are left to the branch below. An
                // empty translation element still adds an empty string, which isFinished turns
                // down.
                if (!message.numerus)
                    message.translations << xml.readElementText();
            } else if (name == QLatin1String("numerusform")) {
                message.translations << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // A merge of two branches that both added entries can leave either behind; Qt's
            // tools read them without a word.
            if (sources != 1) {
                error = QStringLiteral("%1:%2: a message with %3 source texts, the last \"%4\"")
                                .arg(path)
                                .arg(xml.lineNumber())
                                .arg(sources)
                                .arg(message.source);
                return false;
            }
            // Must come before the assignment below, which would replace the earlier entry without
            // notice and hide one of two differing translations.
            if (catalogue.count(keyOf(message))) {
                error = QStringLiteral("%1:%2: %3 is there twice")
                                .arg(path)
                                .arg(xml.lineNumber())
                                .arg(describe(keyOf(message)));
                return false;
            }
            catalogue[keyOf(message)] = message;
            inMessage = false;
        }
    }
    // atEnd() is also true after an error, so leaving the loop does not mean that the file was
    // read whole. A file cut off in the middle ends up here.
    if (xml.hasError()) {
        error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

// QTest cuts a long failure message short, so every line goes to the log before the check.
bool reportAll(const QString &heading, const QStringList &lines)
{
    // Returning true for an empty list lets a caller put the call straight into QVERIFY2.
    if (lines.isEmpty())
        return true;
    // The heading must carry a "%1", which takes the number of lines. noquote() leaves out the
    // quotation marks and escapes that QDebug would add to a QString.
    qWarning().noquote() << heading.arg(lines.size());
    for (const QString &line : lines)
        qWarning().noquote() << "   " << line;
    return false;
}

// A translation counts only with no type mark and with text in every form. An entry marked
// "vanished" or "obsolete" fails as an "unfinished" one does, and one blank numerus form is enough
// to fail the whole message.
bool isFinished(const Message &m)
{
    if (!m.type.isEmpty() || m.translations.isEmpty())
        return false;
    for (const QString &t : m.translations) {
        if (t.isEmpty())
            return false;
    }
    return true;
}

// The strings are UTF-8 and go through QString::fromUtf8 when a key is built. There is no field
// for a disambiguation, so a key from this table has an empty comment and cannot match a message
// that carries one.
struct Listed
{
    const char *context;
    const char *source;
    const char *translation;
};

// The first catalogue's entries, kept word for word: users and manuals know these texts. Only
// "Circle" was spelt "Cirle" in the sources then.
const Listed firstCatalogue[] = {
        {"MyToolBar", "About", "关于"},
        {"MyToolBar", "Edit Pixel", "编辑像素"},
        {"MyToolBar", "Export", "导出"},
        {"MyToolBar", "Export Pixels", "导出像素文件"},
        {"MyToolBar", "General", "常规"},
        {"MyToolBar", "New", "新建"},
        {"MyToolBar", "Open", "打开"},
        {"MyToolBar", "Open Patch", "打开布线文件"},
        {"MyToolBar", "Save", "保存"},
        {"MyToolBar", "Save Patch", "保存布线至文件"},
        {"MyToolBar", "Z Axis", "Z轴"},
        {"NewPatchMapDialog", "Grid On:", "开启网格:"},
        {"NewPatchMapDialog", "Height:", "高度:"},
        {"NewPatchMapDialog", "New Patch Map", "新建布线"},
        {"NewPatchMapDialog", "Width:", "宽度:"},
        {"NewPatchMapDialog", "pixel", "像素点"},
        {"SettingEditDeletePixel", "Circle", "圆形"},
        {"SettingEditDeletePixel", "How to select pixel to delete:", "如何选择像素去删除:"},
        {"SettingEditDeletePixel", "Painted", "画路径"},
        {"SettingEditDeletePixel", "Polygon", "多边形"},
        {"SettingEditDeletePixel", "Rectangle", "矩形框"},
        {"SettingEditDrawPixel", "Assign the universe method:", "空间地址赋值方法:"},
        {"SettingEditDrawPixel", "Auto", "自动"},
        {"SettingEditDrawPixel", "Channel Begin From:", "通道开始于:"},
        {"SettingEditDrawPixel", "Channel End To:", "通道结束于:"},
        {"SettingEditDrawPixel", "Channels per universe:", "每个空间的通道数:"},
        {"SettingEditDrawPixel", "Circle", "圆形框"},
        {"SettingEditDrawPixel", "Clockwise", "顺时针"},
        {"SettingEditDrawPixel", "Counterclockwise", "逆时针"},
        {"SettingEditDrawPixel", "DXF", "DXF文件"},
        {"SettingEditDrawPixel", "Fill", "填充"},
        {"SettingEditDrawPixel", "Line", "线条"},
        {"SettingEditDrawPixel", "Manual", "手动"},
        {"SettingEditDrawPixel", "Painted", "画路径"},
        {"SettingEditDrawPixel", "Path", "按路径"},
        {"SettingEditDrawPixel", "Polygon", "多边形"},
        {"SettingEditDrawPixel", "Rectangle", "矩形框"},
        {"SettingEditDrawPixel", "Select shape to draw pixel:", "选择画像素的图形方法:"},
        {"SettingEditDrawPixel", "Select the draw direction:", "选择绘制像素的方向:"},
        {"SettingEditDrawPixel", "Select the draw method:", "选择绘制像素方法:"},
        {"SettingEditDrawPixel", "Snake Down-Up", "蛇形下到上"},
        {"SettingEditDrawPixel", "Snake Left-Right", "蛇形左到右"},
        {"SettingEditDrawPixel", "Snake Right-Left", "蛇形右到左"},
        {"SettingEditDrawPixel", "Snake Up-Down", "蛇形上到下"},
        {"SettingEditDrawPixel", "Unify Down-Up", "统一从下到上"},
        {"SettingEditDrawPixel", "Unify Left-Right", "统一从左到右"},
        {"SettingEditDrawPixel", "Unify Right-Left", "统一从右到左"},
        {"SettingEditDrawPixel", "Unify Up-Down", "统一从上到下"},
        {"SettingEditDrawPixel", "Universe", "空间地址"},
        {"SettingEditMovePixel", "Circle", "圆形框"},
        {"SettingEditMovePixel", "How to select pixel to move:", "选择移动像素的方法:"},
        {"SettingEditMovePixel", "Painted", "画路径"},
        {"SettingEditMovePixel", "Polygon", "多边形"},
        {"SettingEditMovePixel", "Rectangle", "矩形框"},
        {"ToolBarCommand", "Delete", "删除像素"},
        {"ToolBarCommand", "Draw", "绘制像素"},
        {"ToolBarCommand", "Move", "移动像素"},
};

// One shape for several tables, each with its own meaning for the test that reads it. The reason
// is there for the reader of the table: no test looks at it. As with Listed, the keys built from
// it have an empty comment.
struct Exception
{
    const char *context;
    const char *source;
    const char *reason;
};

// Entries of the first catalogue that a later decision took out of the interface. Each is
// checked again should its text come back.
const Exception retiredFromFirstCatalogue[] = {
        {"NewPatchMapDialog", "pixel",
         "the new-layer dialog gives its sizes in cells, the unit the maps are drawn in, so its "
         "unit label reads \"cells\" now"},
};

// Texts of the interface that stay as they are written in every language.
const Exception untranslated[] = {
        {"EToolBarButton", "", "the default of an empty tool tip: there is nothing to translate"},
        {"About", "切换到中文版",
         "the switch to Chinese is labelled in Chinese, so that a reader of Chinese finds it in "
         "the English interface"},
};

// Translations that may leave a glossary term out, because the English word means something
// else there.
const Exception glossaryExceptions[] = {
        {"OutputPanel",
         "olad is not running at %1 (%2). Start it as an ordinary user, for example \"olad -l 3\" "
         "(see the README), and patch its universes to your outputs; the editor connects as soon "
         "as it runs.",
         "\"patch\" is the lighting daemon's own patching of its universes to outputs (配接), not "
         "the editor's patch"},
};

// Captions that stand in one column with captions of the first catalogue, and end as those do.
const Exception punctuatedAsTheFirstCatalogue[] = {
        {"NewPatchMapDialog", "Z index:",
         "above 宽度: and 高度:, whose ASCII colons the first catalogue keeps; the colons of one "
         "right-aligned column line up"},
};

// Counts that are never one, where the plural alone is right.
const Exception pluralOnly[] = {
        {"PatchFile", "It has %1 bytes; a patch of %2 pixels takes at most %3.",
         "a file larger than the largest patch, against that patch's pixel limit"},
        {"PatchFile", "The patch holds more than %1 pixels.", "the pixel limit of a patch"},
        {"PatchFile", "A pixel lies at (%1, %2), beyond the %3 units a map reaches.",
         "the reach of a map, a constant"},
        {"PatchFile", "A pixel takes %1 channels; a pixel takes 1 to 512.",
         "a count outside 1 to 512, so never one"},
        {"PatchFile", "A universe holds %1 channels; a count cannot be negative.",
         "a negative count"},
        {"PatchFile", "Map %1 measures %2 by %3 units, beyond what a map can be.",
         "a size beyond the largest map"},
};

} // namespace

// Qt Test calls initTestCase before the other slots and skips them if it fails, so they may take
// both catalogues as loaded. Since they change neither map, they can run in any order or one at a
// time.
class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMessageHasAChineseTranslation();
    void firstCatalogueIsKeptAsListed();
    void translationsFollowTheGlossary_data();
    void translationsFollowTheGlossary();
    void countedTextsSpellOutTheirPlural();
    void countedTextsHaveASingular();
    void fileFiltersKeepTheirPatterns();
    void chineseTextsUseChinesePunctuation();

private:
    // Holds the extracted catalogue and is removed together with the test object, so nothing is
    // written to the source tree.
    QTemporaryDir m_dir;
    // What the interface says now, and so the measure of which entries of m_chinese still matter.
    Catalogue m_sources;
    // May hold more than the interface shows, such as entries for Qt's own contexts. The tests
    // that walk this map therefore skip keys that m_sources lacks.
    Catalogue m_chinese;
};

void TestCatalogue::initTestCase()
{
    // QStringLiteral takes only a literal, so the build must define the macro as a quoted path.
    const QDir sourceDir(QStringLiteral(ZORPATCH3D_SOURCE_DIR));
    QString lupdate
            = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    // The lupdate beside the Qt in use comes first, and the search path is the fallback.
    // findExecutable gives an empty string when it finds nothing, which the next check turns into
    // a hint on what to install.
    if (!QFileInfo(lupdate).isExecutable())
        lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
    QVERIFY2(!lupdate.isEmpty(),
             "lupdate is missing: install qttools5-dev-tools (scripts/install-deps.sh)");
    QVERIFY(m_dir.isValid());

    const QString extracted = m_dir.filePath(QStringLiteral("extracted.ts"));
    QProcess process;
    // Warnings and errors may come on either channel. Merged, they all reach output, which is
    // searched below and shown on failure.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The target file does not exist yet, so lupdate has no older entries to merge and the result
    // holds just what the sources contain. QML and JavaScript are named beside C++ because the
    // interface has texts in them as well.
    process.start(lupdate,
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h,qml,js"),
                   sourceDir.filePath(QStringLiteral("src")),
                   sourceDir.filePath(QStringLiteral("res")), QStringLiteral("-ts"), extracted});
    // The limit is in milliseconds, two minutes here. The call also returns false when the process
    // could not be started, and errorString() then tells why.
    QVERIFY2(process.waitForFinished(120000), qPrintable(process.errorString()));
    const QString output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(output));
    // A tr() that lupdate cannot place hides its text from every catalogue.
    const QStringList unplaced = output.split(QLatin1Char('\n')).filter(QStringLiteral("tr()"));
    QVERIFY2(unplaced.isEmpty(),
             qPrintable(QStringLiteral("lupdate cannot find the context of:\n")
                        + unplaced.join(QLatin1Char('\n'))));

    QString error;
    QVERIFY2(readCatalogue(extracted, m_sources, error), qPrintable(error));
    QVERIFY2(readCatalogue(sourceDir.filePath(QStringLiteral("res/lang/ts/lang_cn.ts")), m_chinese,
                           error),
             qPrintable(error));
    // The extraction itself: the tool bar's texts are there, so an empty result fails here.
    QVERIFY(m_sources.count({QStringLiteral("MyToolBar"), QStringLiteral("New"), QString()}));
}

void TestCatalogue::everyMessageHasAChineseTranslation()
{
    // Maps each exempt key to whether the sources still hold it. What is still false after the
    // loop is an exception that nothing needs any more.
    std::map<Key, bool> exceptionUsed;
    for (const Exception &e : untranslated)
        exceptionUsed[{QString::fromUtf8(e.context), QString::fromUtf8(e.source), QString()}]
                = false;

    QStringList missing;
    for (const auto &[key, message] : m_sources) {
        const auto exception = exceptionUsed.find(key);
        if (exception != exceptionUsed.end()) {
            // Marked before the message is skipped, since this is the only place where the
            // exception shows that it is in use.
            exception->second = true;
            continue;
        }
        // The three faults are tried in turn and a message is listed once, under the first that
        // applies: no entry at all, then a mismatch in counting, then an unfinished text.
        const auto found = m_chinese.find(key);
        if (found == m_chinese.end())
            missing << describe(key) + QStringLiteral(": not in lang_cn.ts");
        else if (found->second.numerus != message.numerus)
            missing << describe(key)
                            + (message.numerus ? QStringLiteral(": counts (%n), but its entry has "
                                                                "no numerus form")
                                               : QStringLiteral(": its entry has numerus forms, "
                                                                "but the text counts nothing"));
        else if (!isFinished(found->second))
            missing << describe(key) + QStringLiteral(": no finished translation");
    }
    QVERIFY2(reportAll(QStringLiteral("Messages without a Chinese translation in lang_cn.ts (%1):"),
                       missing),
             "messages without a Chinese translation, listed above");

    // Reached only when nothing is missing, as QVERIFY2 leaves the function on failure. Stale
    // exceptions therefore show up once the gaps are filled.
    QStringList stale;
    for (const auto &[key, used] : exceptionUsed) {
        if (!used)
            stale << describe(key);
    }
    // The loop over the messages does not meet these tables, so they are looked up directly. The
    // pluralOnly table is checked in countedTextsHaveASingular.
    for (const Exception &e : glossaryExceptions) {
        const Key key {QString::fromUtf8(e.context), QString::fromUtf8(e.source), QString()};
        if (!m_sources.count(key))
            stale << describe(key) + QStringLiteral(" (a glossary exception)");
    }
    for (const Exception &e : punctuatedAsTheFirstCatalogue) {
        const Key key {QString::fromUtf8(e.context), QString::fromUtf8(e.source), QString()};
        if (!m_sources.count(key))
            stale << describe(key) + QStringLiteral(" (a punctuation exception)");
    }
    QVERIFY2(reportAll(QStringLiteral("Listed as exceptions, but no longer in the sources (%1):"),
                       stale),
             "stale exceptions, listed above");
}

void TestCatalogue::firstCatalogueIsKeptAsListed()
{
    QStringList changed;
    for (const Listed &l : firstCatalogue) {
        const Key key {QString::fromUtf8(l.context), QString::fromUtf8(l.source), QString()};
        const QString expected = QString::fromUtf8(l.translation);
        // A retired entry is tested the other way round: it is a fault if the sources hold it, and
        // lang_cn.ts is not consulted. So "pixel" of NewPatchMapDialog passes as long as the
        // dialog does not show it.
        const bool retired
                = std::any_of(std::begin(retiredFromFirstCatalogue),
                              std::end(retiredFromFirstCatalogue), [&](const Exception &e) {
                                  return Key {QString::fromUtf8(e.context),
                                              QString::fromUtf8(e.source), QString()}
                                  == key;
                              });
        if (retired) {
            if (m_sources.count(key))
                changed << describe(key)
                                + QStringLiteral(": listed as retired, but the interface shows "
                                                 "it again");
            continue;
        }
        // Looked up in the Chinese catalogue whether or not the interface still has the text.
        // Dropping an entry from lang_cn.ts therefore fails here until it is added to
        // retiredFromFirstCatalogue.
        const auto found = m_chinese.find(key);
        if (found == m_chinese.end())
            changed << describe(key) + QStringLiteral(": gone from lang_cn.ts");
        else if (!isFinished(found->second))
            changed << describe(key) + QStringLiteral(": no longer finished");
        else if (found->second.translations.value(0) != expected)
            changed << describe(key)
                            + QStringLiteral(": \"%1\" in place of \"%2\"")
                                      .arg(found->second.translations.value(0), expected);
    }
    QVERIFY2(reportAll(QStringLiteral("Entries of the first catalogue changed (%1):"), changed),
             "changed entries, listed above");
}

void TestCatalogue::translationsFollowTheGlossary_data()
{
    // Each row pairs a regular expression for the English term with the Chinese terms it accepts,
    // one of which is enough. The last two columns limit the row to one context or keep it out of
    // one.
    QTest::addColumn<QString>("english");
    QTest::addColumn<QStringList>("chinese");
    QTest::addColumn<QString>("onlyContext");
    QTest::addColumn<QString>("exceptContext");

    // Empty means no limit in either context column.
    const QString anyContext;
    const QString outputPage = QStringLiteral("OutputPanel");
    // The output page speaks of the lighting daemon's universes, which it calls 域.
    QTest::newRow("universe") << QStringLiteral("\\buniverses?\\b")
                              << QStringList {QStringLiteral("空间地址")} << anyContext
                              << outputPage;
    // With the row above, this splits the contexts in two. Elsewhere only 空间地址 will do, while this
    // page may use either term, as it can speak of the daemon's universes or the editor's.
    QTest::newRow("universe on the output page")
            << QStringLiteral("\\buniverses?\\b")
            << QStringList {QStringLiteral("域"), QStringLiteral("空间地址")} << outputPage
            << anyContext;
    // The word boundaries keep a longer word such as "bitmap" from counting as "map".
    QTest::newRow("patch map, map, layer")
            << QStringLiteral("\\bmaps?\\b|\\blayers?\\b") << QStringList {QStringLiteral("图层")}
            << anyContext << anyContext;
    // The lookahead leaves "patch map" to the row above, which asks for 图层. "Save Patch" does
    // match here and needs 布线.
    QTest::newRow("patch") << QStringLiteral("\\bpatch(es)?\\b(?! maps?\\b)")
                           << QStringList {QStringLiteral("布线")} << anyContext << anyContext;
    QTest::newRow("pixel") << QStringLiteral("\\bpixels?\\b")
                           << QStringList {QStringLiteral("像素")} << anyContext << anyContext;
    QTest::newRow("channel") << QStringLiteral("\\bchannels?\\b")
                             << QStringList {QStringLiteral("通道")} << anyContext << anyContext;
    QTest::newRow("cell") << QStringLiteral("\\bcells?\\b") << QStringList {QStringLiteral("格")}
                          << anyContext << anyContext;
}

void TestCatalogue::translationsFollowTheGlossary()
{
    QFETCH(QString, english);
    QFETCH(QStringList, chinese);
    QFETCH(QString, onlyContext);
    QFETCH(QString, exceptContext);

    // The first catalogue is pinned word for word by another test, so it cannot be held to the
    // glossary too. "Channels per universe:" stays 每个空间的通道数:, which lacks the 空间地址 that the
    // universe row asks for.
    std::map<Key, bool> exempt;
    for (const Listed &l : firstCatalogue)
        exempt[{QString::fromUtf8(l.context), QString::fromUtf8(l.source), QString()}] = true;
    for (const Exception &e : glossaryExceptions)
        exempt[{QString::fromUtf8(e.context), QString::fromUtf8(e.source), QString()}] = true;

    // Captions begin with a capital, so "Universe" has to match the lower-case pattern.
    const QRegularExpression term(english, QRegularExpression::CaseInsensitiveOption);
    // An invalid expression matches nothing, and the row would then pass without having looked at
    // a single text.
    QVERIFY(term.isValid());
    QStringList contradicting;
    for (const auto &[key, message] : m_chinese) {
        // Only what the interface still shows; entries for Qt's own contexts are Qt's terms.
        if (!m_sources.count(key) || exempt.count(key))
            continue;
        if (!onlyContext.isEmpty() && message.context != onlyContext)
            continue;
        if (!exceptContext.isEmpty() && message.context == exceptContext)
            continue;
        if (!term.match(message.source).hasMatch())
            continue;
        // Each numerus form must hold the term by itself. The first that does not gets the message
        // listed, and the break keeps it from being listed again.
        for (const QString &translation : message.translations) {
            const bool holdsTerm
                    = std::any_of(chinese.begin(), chinese.end(),
                                  [&](const QString &c) { return translation.contains(c); });
            if (!holdsTerm) {
                contradicting << describe(key) + QStringLiteral(" → \"%1\"").arg(translation);
                break;
            }
        }
    }
    QVERIFY2(reportAll(QStringLiteral("Translations (%1) without ")
                               + chinese.join(QStringLiteral(" or ")) + QLatin1Char(':'),
                       contradicting),
             "translations against the glossary, listed above");
}

void TestCatalogue::countedTextsSpellOutTheirPlural()
{
    // English runs without a catalogue, which would leave "%n map(s)" as it stands: a text that
    // counts is written twice, once for one and once for many.
    QStringList numerus;
    // Walks the extracted messages, not the Chinese ones, because the fault lies in the English
    // text. lupdate sets the mark when a tr() call passes a count.
    for (const auto &[key, message] : m_sources) {
        if (message.numerus)
            numerus << describe(key);
    }
    QVERIFY2(reportAll(QStringLiteral("Texts counting with %n, to be written once for one and "
                                      "once for many (%1):"),
                       numerus),
             "texts counting with %n, listed above");
}

// "%1 maps" shows "1 maps" unless a text for one stands beside it in the same document, as in
// n == 1 ? qsTr("1 map") : qsTr("%1 maps").arg(n).
void TestCatalogue::countedTextsHaveASingular()
{
    // Used as in everyMessageHasAChineseTranslation: a key still false at the end no longer stands
    // in the sources.
    std::map<Key, bool> exceptionUsed;
    for (const Exception &e : pluralOnly)
        exceptionUsed[{QString::fromUtf8(e.context), QString::fromUtf8(e.source), QString()}]
                = false;
    // The things the interface counts. A size such as "%1 by %2 cells" names the grid, not a
    // count, and is left out.
    const QRegularExpression counted(
            QStringLiteral("(?<!by |× )%\\d+ (pixel|map|layer|universe|channel|cell|byte|unit|"
                           "file|group|row|column|warning)s\\b"));
    QStringList missing;
    for (const auto &[key, message] : m_sources) {
        const auto exception = exceptionUsed.find(key);
        if (exception != exceptionUsed.end()) {
            exception->second = true;
            continue;
        }
        // A lambda cannot capture a structured binding before C++20.
        const QString &context = message.context;
        // The capture is the noun without its "s", so "%1 maps" gives "map". In "%1 by %2 cells"
        // only %2 stands right before a noun, and the "by " ahead of it rules it out, so a size
        // yields no match.
        auto match = counted.globalMatch(message.source);
        while (match.hasNext()) {
            const QRegularExpressionMatch plural = match.next();
            const QString noun = plural.captured(1);
            // "every %1 cells" has "every cell" for its one, where English drops the number.
            const bool every = message.source.leftRef(plural.capturedStart())
                                       .endsWith(QLatin1String("every "));
            // The lookbehind keeps the 1 of "%1 map" or "11 map" from passing for a written-out
            // one, and the closing \b rejects "1 maps". For "every %1 cells" the pattern also
            // accepts "every cell".
            const QRegularExpression singular(
                    QStringLiteral("(?<![\\d%])1 %1\\b").arg(noun)
                    + (every ? QStringLiteral("|\\bevery %1\\b").arg(noun) : QString()));
            // Any text of the same context will do, so a single "1 map" there serves every text of
            // that context that counts maps.
            const bool found = std::any_of(m_sources.begin(), m_sources.end(), [&](const auto &m) {
                return m.second.context == context && singular.match(m.second.source).hasMatch();
            });
            if (!found) {
                missing << describe(key) + QStringLiteral(": no text for one %1").arg(noun);
                // One missing singular is enough to list the message, even if it counts several
                // things.
                break;
            }
        }
    }
    QVERIFY2(reportAll(QStringLiteral("Counted texts without a singular beside them (%1):"),
                       missing),
             "counted texts without a singular, listed above");
    QStringList stale;
    for (const auto &[key, used] : exceptionUsed) {
        if (!used)
            stale << describe(key);
    }
    QVERIFY2(reportAll(QStringLiteral("Listed as plural only, but no longer in the sources (%1):"),
                       stale),
             "stale exceptions, listed above");
}

void TestCatalogue::fileFiltersKeepTheirPatterns()
{
    // A file dialog picks files by the patterns in brackets: a translation that changes them
    // shows no file at all.
    const QRegularExpression pattern(QStringLiteral("\\((\\*\\.[^)]*)\\)"));
    QStringList broken;
    for (const auto &[key, message] : m_chinese) {
        // Captures what stands between the brackets, from the first "*." on: "(*.zorpatch)" gives
        // "*.zorpatch". A source text without such a bracket is not a file filter and is skipped.
        const QRegularExpressionMatch source = pattern.match(message.source);
        if (!source.hasMatch() || !m_sources.count(key))
            continue;
        const QString wanted = source.captured(1);
        // value(0) gives an empty string when there is no translation. It has no pattern, so the
        // entry is listed as broken and no index runs out of range.
        const QRegularExpressionMatch translated = pattern.match(message.translations.value(0));
        // Compared as plain text, so the order of several patterns and the spaces between them
        // must stay the same too.
        if (!translated.hasMatch() || translated.captured(1) != wanted)
            broken << describe(key)
                            + QStringLiteral(" → \"%1\" (keep \"(%2)\")")
                                      .arg(message.translations.value(0), wanted);
    }
    QVERIFY2(reportAll(QStringLiteral("File filters that lose their pattern in Chinese (%1):"),
                       broken),
             "file filters with changed patterns, listed above");
}

void TestCatalogue::chineseTextsUseChinesePunctuation()
{
    // Chinese sets its commas, colons, semicolons, marks and brackets full width; an ASCII one
    // against a Chinese character is a slip of the English keyboard. Spaced brackets around a
    // key or a file pattern, as in "保存 (Ctrl+S)", stay ASCII as Chinese interfaces write them.
    // Ideographs by their block, since \p{Han} takes in the full stop of "(.zorpatch)。" too.
    const QRegularExpression slip(
            QStringLiteral("[\\x{3400}-\\x{9fff}][,;:?!()]|[,;:?!()][\\x{3400}-\\x{9fff}]"));
    // The two halves of the expression find a mark right after an ideograph and one right before
    // it. "宽度:" is caught at "度:", while the space in "保存 (Ctrl+S)" keeps its bracket apart.
    QVERIFY(slip.isValid());
    // The first catalogue has ASCII colons, as in "高度:", and firstCatalogueIsKeptAsListed insists
    // on them. Without this set the two tests could not both pass.
    std::map<Key, bool> kept;
    for (const Listed &l : firstCatalogue)
        kept[{QString::fromUtf8(l.context), QString::fromUtf8(l.source), QString()}] = true;
    for (const Exception &e : punctuatedAsTheFirstCatalogue)
        kept[{QString::fromUtf8(e.context), QString::fromUtf8(e.source), QString()}] = true;
    QStringList slips;
    for (const auto &[key, message] : m_chinese) {
        if (!m_sources.count(key) || kept.count(key))
            continue;
        for (const QString &translation : message.translations) {
            const QRegularExpressionMatch match = slip.match(translation);
            if (match.hasMatch()) {
                // captured() holds the ideograph and the mark beside it, which shows where in a
                // long text the slip is.
                slips << describe(key)
                                + QStringLiteral(" → \"%1\" at \"%2\"")
                                          .arg(translation, match.captured());
                break;
            }
        }
    }
    QVERIFY2(reportAll(QStringLiteral("Chinese texts with ASCII punctuation (%1):"), slips),
             "ASCII punctuation in Chinese texts, listed above");
}

// A QCoreApplication is enough here, so the test runs without a display. The .moc include below is
// needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
