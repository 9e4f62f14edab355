// The status line as the built editor draws it on a virtual X display of its own, one per
// screen size, the window maximised to it: while a rectangle is being drawn with real pointer
// events (xdotool), the screen is read back and the foot of the window must show every text
// whole, in its own colour: the counts, the cell under the pointer, the rectangle's size, the
// hint how to finish it, and the outcome of opening the patch. A screenshot of the status line
// of every size is kept under artefacts/statusline/ in the build tree.

#include "core/patchdata.h"
#include "persistence/patchfile.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Tool bar, from the left: the buttons are 70 wide at y 4 .. 46.
const QPoint EDIT_PIXEL_BUTTON(402, 24);
const QColor MAP_BACKGROUND(5, 0, 0);
constexpr int STATUS_LINE_HEIGHT = 24;
constexpr int MAP_COLUMNS = 16;
constexpr int MAP_ROWS = 8;
const QString PATCH_NAME = QStringLiteral("statusline.zorpatch");

QString artefactDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/statusline");
}

bool near(const QColor &actual, const QColor &expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// The texts' own colours, told apart from the line's dark grey and from each other. Glyphs
// are smoothed with coloured fringes, so only their strokes' cores count.
bool isWhiteInk(const QColor &c)
{
    return c.red() > 150 && qAbs(c.red() - c.green()) < 24 && qAbs(c.green() - c.blue()) < 24;
}

bool isHintInk(const QColor &c) // #ffe082
{
    return c.red() > 200 && c.green() > 170 && c.blue() < 170;
}

bool isFileInk(const QColor &c) // #b3e5fc
{
    return c.blue() > 220 && c.green() > 190 && c.red() > 120 && c.red() < 200;
}

// How wide a text of the status line's font comes out, from this process's font lookup,
// which takes the same fallback as the editor's.
qreal advanceOf(const QString &text)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    return QFontMetricsF(font).horizontalAdvance(text);
}

struct InkSpan
{
    int first = -1;
    int last = -1;
    int width() const { return first < 0 ? 0 : last - first + 1; }
};

InkSpan inkIn(const QImage &band, int from, int to, const std::function<bool(const QColor &)> &ink)
{
    InkSpan span;
    for (int x = qMax(0, from); x < qMin(band.width(), to); ++x) {
        for (int y = 0; y < band.height(); ++y) {
            if (ink(band.pixelColor(x, y))) {
                if (span.first < 0)
                    span.first = x;
                span.last = x;
                break;
            }
        }
    }
    return span;
}

} // namespace

class TestStatusLineScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void statusLineShowsTheRectangleBeingDrawn_data();
    void statusLineShowsTheRectangleBeingDrawn();

private:
    bool startDisplay(const QSize &screen);
    bool startEditor(const QString &patch);
    bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);
    void moveTo(const QPoint &point);
    void click(const QPoint &point);
    QImage screen();
    void stop(QProcess &process);

    QTemporaryDir m_dir;
    QProcess m_xvfb;
    QProcess m_editor;
    QProcessEnvironment m_environment;
};

void TestStatusLineScreen::initTestCase()
{
    for (const char *tool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QFAIL(qPrintable(
                    QStringLiteral("%1 is missing; run scripts/install-deps.sh").arg(tool)));
    const QString editor
            = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/ZorPatch3D");
    QVERIFY2(QFile::exists(editor), qPrintable(editor + QStringLiteral(" is not built")));
    QVERIFY(m_dir.isValid());
    QDir(artefactDir()).removeRecursively();
    QVERIFY(QDir().mkpath(artefactDir()));

    // One empty layer with its grid, opened from the command line.
    PatchData patch;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = MAP_COLUMNS * 40;
    map.height = MAP_ROWS * 40;
    map.gridOn = true;
    QVERIFY(PatchFile::save(m_dir.filePath(PATCH_NAME), patch));
}

void TestStatusLineScreen::cleanup()
{
    stop(m_editor);
    stop(m_xvfb);
}

void TestStatusLineScreen::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
}

bool TestStatusLineScreen::run(const QString &program, const QStringList &arguments,
                               QByteArray *output)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    const bool ran = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    if (output)
        *output = process.readAllStandardOutput();
    return ran;
}

void TestStatusLineScreen::moveTo(const QPoint &point)
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

void TestStatusLineScreen::click(const QPoint &point)
{
    moveTo(point);
    run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

QImage TestStatusLineScreen::screen()
{
    const QString path = m_dir.filePath(QStringLiteral("screen.png"));
    QFile::remove(path);
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

bool TestStatusLineScreen::startDisplay(const QSize &size)
{
    // A display number of Xvfb's own choice, told on the descriptor given.
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(5000))
        return false;
    QByteArray display;
    for (int waited = 0; waited < 100 && !display.contains('\n'); ++waited) {
        m_xvfb.waitForReadyRead(100);
        display += m_xvfb.readAllStandardOutput();
    }
    if (!display.contains('\n'))
        return false;

    // A fresh home per display: English, and nothing else stored.
    const QString home = m_dir.filePath(QStringLiteral("home-%1").arg(size.width()));
    QDir(home).removeRecursively();
    if (!QDir(home).mkpath(QStringLiteral(".config/ZorLight")))
        return false;
    QFile settings(home + QStringLiteral("/.config/ZorLight/ZorPatch3D.conf"));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write("[appWindow]\nm_lang=en\n");
    settings.close();

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"),
                         QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    return true;
}

bool TestStatusLineScreen::startEditor(const QString &patch)
{
    m_editor.setProcessEnvironment(m_environment);
    m_editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_editor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/ZorPatch3D"),
                   {patch});
    return m_editor.waitForStarted(5000);
}

void TestStatusLineScreen::statusLineShowsTheRectangleBeingDrawn_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1280x800") << QSize(1280, 800);
}

void TestStatusLineScreen::statusLineShowsTheRectangleBeingDrawn()
{
    QFETCH(QSize, size);

    QVERIFY2(startDisplay(size), "Xvfb gave no display");
    QVERIFY(startEditor(m_dir.filePath(PATCH_NAME)));

    // The main window comes up maximised to the screen, also without a window manager.
    QSize window;
    const bool maximised = QTest::qWaitFor(
            [&] {
                QByteArray found;
                if (!run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--name"), QString::fromUtf8("— ZorPatch3D$")},
                         &found))
                    return false;
                QByteArray shell;
                run(QStringLiteral("xdotool"),
                    {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                     QString::fromLatin1(found).section(QLatin1Char('\n'), 0, 0).trimmed()},
                    &shell);
                const auto value = [&](const char *name) {
                    return QRegularExpression(QStringLiteral("%1=(\\d+)").arg(QLatin1String(name)))
                            .match(QString::fromLatin1(shell))
                            .captured(1)
                            .toInt();
                };
                window = QSize(value("WIDTH"), value("HEIGHT"));
                return window == size;
            },
            20000);
    QVERIFY2(maximised,
             qPrintable(QStringLiteral("window %1 x %2").arg(window.width()).arg(window.height())));

    // The opened layer: the first pixel of its background below the tool bar.
    QPoint origin;
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QImage image = screen();
                         for (int y = 50; y < 300; ++y) {
                             for (int x = 0; x < 400; ++x) {
                                 if (near(image.pixelColor(x, y), MAP_BACKGROUND, 3)
                                     && near(image.pixelColor(x + 20, y + 20), MAP_BACKGROUND, 3)) {
                                     origin = QPoint(x, y);
                                     return true;
                                 }
                             }
                         }
                         return false;
                     },
                     15000),
             "the opened layer did not show");

    // Edit Pixel draws rectangles; the first corner is placed, the pointer rests on the cell
    // (9, 4), so the rectangle spans 10 by 5 cells.
    click(EDIT_PIXEL_BUTTON);
    click(origin + QPoint(5, 5));
    const QString pointer = QStringLiteral("Column 9, row 4");
    const QString shape = QStringLiteral("10 × 5 cells, 50 pixels");
    const QString hint = QStringLiteral("Click to place the second corner · Esc gives up");
    const QString outcome = QStringLiteral("Opened ") + PATCH_NAME;
    const QString pixels = QStringLiteral("0 pixels");
    const QString layer = QStringLiteral("Layer 0");

    // Read back from the foot of the screen once the hint shows; the line's separators part
    // the texts.
    const QRect lineRect(0, size.height() - STATUS_LINE_HEIGHT, size.width(), STATUS_LINE_HEIGHT);
    QImage band;
    QVector<int> separators;
    const bool drawn = QTest::qWaitFor(
            [&] {
                moveTo(origin + QPoint(9 * 40 + 20, 4 * 40 + 20));
                band = screen().copy(lineRect);
                separators.clear();
                for (int x = 0; x < band.width(); ++x) {
                    bool line = true;
                    for (int y = 8; y < STATUS_LINE_HEIGHT - 8 && line; ++y)
                        line = near(band.pixelColor(x, y), QColor(0x77, 0x77, 0x77), 10);
                    if (line && (separators.isEmpty() || separators.last() < x - 1))
                        separators.append(x);
                }
                return separators.size() == 4
                        && inkIn(band, separators.at(3), band.width(), isHintInk).width() > 0
                        && inkIn(band, separators.at(2), separators.at(3), isWhiteInk).width()
                        >= advanceOf(shape) - 6;
            },
            15000);
    const QString shot = artefactDir()
            + QStringLiteral("/statusline-%1x%2.png").arg(size.width()).arg(size.height());
    QVERIFY(band.save(shot));
    qInfo("status line at %dx%d: %s", size.width(), size.height(), qPrintable(shot));
    QVERIFY2(drawn,
             qPrintable(QStringLiteral("%1 separators, no hint or size shown; see %2")
                                .arg(separators.size())
                                .arg(shot)));

    // Each text comes out as wide as it is set in the line's font: none is cut off or cut
    // short. An ellipsis would take away at least a word.
    struct Expected
    {
        const char *what;
        QString text;
        int from;
        int to;
        std::function<bool(const QColor &)> ink;
    };
    const QVector<Expected> texts {
            {"pixel count", pixels, 0, separators.at(0), isWhiteInk},
            {"layer", layer, separators.at(0) + 1, separators.at(1), isWhiteInk},
            {"pointer", pointer, separators.at(1) + 1, separators.at(2), isWhiteInk},
            {"rectangle's size", shape, separators.at(2) + 1, separators.at(3), isWhiteInk},
            {"hint", hint, separators.at(3) + 1, band.width(), isHintInk},
            {"file outcome", outcome, separators.at(3) + 1, band.width(), isFileInk},
    };
    InkSpan hintSpan;
    for (const Expected &expected : texts) {
        const InkSpan span = inkIn(band, expected.from, expected.to, expected.ink);
        const qreal wanted = advanceOf(expected.text);
        QVERIFY2(qAbs(span.width() - wanted) <= 6,
                 qPrintable(QStringLiteral("%1 \"%2\": %3 pixels of ink at %4, %5 wanted; see %6")
                                    .arg(QLatin1String(expected.what), expected.text)
                                    .arg(span.width())
                                    .arg(span.first)
                                    .arg(wanted)
                                    .arg(shot)));
        if (expected.text == hint)
            hintSpan = span;
        if (expected.text == outcome) {
            // The outcome keeps to the line's right end, clear of the hint.
            QVERIFY(span.first > hintSpan.last);
            QVERIFY(span.last >= band.width() - 16);
        }
    }
}

QTEST_MAIN(TestStatusLineScreen)
#include "tst_statuslinescreen.moc"
