// The language switch as the user sees it: the built editor on the virtual X display, the About
// dialog's language buttons clicked with the pointer (xdotool), and the screen read back. The
// tool bar and the About dialog's OK button change at once, and what they show after the switch
// is exactly what an editor started in that language shows. A failing step leaves its
// screenshots under artefacts/languagescreen/ in the build tree.

#include "support/editorsession.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The Open button is the tool bar's second, each 70 wide from 2 on the left.
const QPoint OPEN_BUTTON(109, 24);
// About's OK button, from the dialog's bottom-right corner.
const QPoint ABOUT_OK_FROM_BOTTOM_RIGHT(60, 28);
// The About button is the tool bar's last, 10 from the window's right edge and 70 wide.
constexpr int ABOUT_FROM_RIGHT = 45;
constexpr int ABOUT_BUTTON_LEFT_FROM_RIGHT = 80;
constexpr int TOOL_BAR_HEIGHT = 50;
// The About dialog, 800 × 480, from its top-left corner: the language buttons sit at the foot
// of its picture, above the row of Qt's standard buttons.
const QSize ABOUT_SIZE(800, 480);
const QPoint CHINESE_BUTTON(175, 400);
const QPoint ENGLISH_BUTTON(335, 400);
constexpr int BUTTON_ROW_TOP = 434;
// Drawn, the dialog shows its light button row and its dark picture there.
const QPoint BUTTON_ROW_POINT(20, 460);
const QColor BUTTON_ROW_COLOUR(239, 239, 239);
const QPoint PICTURE_POINT(700, 200);
const QColor PICTURE_COLOUR(45, 45, 45);
// Where the pointer rests while the screen is read: on the dialog's text, which has no hover.
const QPoint RESTING_POINT(650, 330);

// Alike but for a few pixels of anti-aliasing: a changed word changes hundreds.
bool alike(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > 40 || qAbs(p.green() - q.green()) > 40
                || qAbs(p.blue() - q.blue()) > 40)
                ++differing;
        }
    }
    return differing <= 4;
}

bool near(const QColor &p, const QColor &q)
{
    return qAbs(p.red() - q.red()) <= 12 && qAbs(p.green() - q.green()) <= 12
            && qAbs(p.blue() - q.blue()) <= 12;
}

} // namespace

class TestLanguageScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void toolBarAndAboutSwitchAtOnceAndMatchAStartInThatLanguage();
    void openDialogAfterASwitchMatchesAStartInThatLanguage();

private:
    void startEditor(bool freshHome);
    void rest();
    // Opens the About dialog and notes its top-left corner; false when it does not show or is
    // not drawn.
    bool openAbout();
    // The screen once the tool bar and the dialog's buttons look the same in two shots in a row.
    QImage settledShot(const QString &step);
    // The language that the next start reads from the settings store.
    QString storedLanguage() const;
    // The patch file dialog from the tool bar's Open button, as shown once settled.
    QImage openDialogShot(const QString &title);
    void closeOpenDialog(const QString &title);
    QImage toolBar(const QImage &shot) const;
    QImage buttonRow(const QImage &shot) const;
    // Waits up to 10 s for the condition on the screen; keeps the last screenshot, named as a
    // failure beside the ones kept on purpose, when it fails.
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition);

    QTemporaryDir m_home;
    EditorSession m_session {QStringLiteral("languagescreen")};
    int m_windowWidth = 0;
    QPoint m_about;
};

void TestLanguageScreen::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_home.isValid());
    QVERIFY(m_session.clearArtefacts());
}

void TestLanguageScreen::cleanup()
{
    m_session.stop();
}

void TestLanguageScreen::startEditor(bool freshHome)
{
    m_session.stop();
    if (freshHome) {
        QDir(m_home.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_home.path()));
    }
    // The file dialogs open on the working folder: the home, which holds the same at every start.
    QVERIFY2(m_session.start(m_home.path(), QStringList(), m_home.path()),
             qPrintable(m_session.editor().errorString()));

    // Up once the main window fills the screen's width; its tool bar is then at the top left.
    const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
    const bool up = QTest::qWaitFor(
            [&] {
                m_windowWidth = m_session.windowNamed("ZorPatch3D$").rect.width();
                return m_windowWidth == available;
            },
            20000);
    QVERIFY2(up, "the editor's window did not come up");
}

void TestLanguageScreen::rest()
{
    const QPoint at = m_about + RESTING_POINT;
    EditorSession::run({"mousemove", QString::number(at.x()), QString::number(at.y())});
}

bool TestLanguageScreen::openAbout()
{
    m_session.click(QPoint(m_windowWidth - ABOUT_FROM_RIGHT, 24));
    const EditorSession::Window about = m_session.waitForWindowSized(ABOUT_SIZE);
    m_about = about.rect.topLeft();
    if (about.id.isEmpty())
        return false;
    // Mapped is not yet drawn: the dialog's first frame comes well after its window is up, on
    // a slow (sanitized) run long enough for two shots alike of the main window beneath.
    return waitFor(QStringLiteral("about-drawn"), [&](const QImage &shot) {
        return near(shot.pixelColor(m_about + BUTTON_ROW_POINT), BUTTON_ROW_COLOUR)
                && near(shot.pixelColor(m_about + PICTURE_POINT), PICTURE_COLOUR);
    });
}

QImage TestLanguageScreen::settledShot(const QString &step)
{
    QImage last;
    QImage settled;
    waitFor(step, [&](const QImage &shot) {
        if (!last.isNull() && alike(toolBar(shot), toolBar(last))
            && alike(buttonRow(shot), buttonRow(last)))
            settled = shot;
        last = shot;
        return !settled.isNull();
    });
    return settled;
}

QString TestLanguageScreen::storedLanguage() const
{
    QSettings stored(m_home.filePath(QStringLiteral(".config/ZorLight/ZorPatch3D.conf")),
                     QSettings::IniFormat);
    return stored.value(QStringLiteral("appWindow/m_lang")).toString();
}

QImage TestLanguageScreen::openDialogShot(const QString &title)
{
    m_session.click(OPEN_BUTTON);
    QRect dialog;
    if (!QTest::qWaitFor(
                [&] { return !(dialog = EditorSession::windowNamed(title).rect).isEmpty(); },
                20000))
        return QImage();
    // The pointer rests on the main window's far corner, away from the dialog.
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    EditorSession::run({"mousemove", QString::number(screenArea.right() - 20),
                        QString::number(screenArea.bottom() - 20)});
    QImage last;
    QImage settled;
    waitFor(QStringLiteral("open-dialog-settled"), [&](const QImage &shot) {
        const QImage now = shot.copy(dialog);
        if (!last.isNull() && alike(now, last))
            settled = now;
        last = now;
        return !settled.isNull();
    });
    return settled;
}

void TestLanguageScreen::closeOpenDialog(const QString &title)
{
    EditorSession::run({"windowfocus", "--sync", EditorSession::windowNamed(title).id});
    EditorSession::run({"key", "Escape"});
    QVERIFY2(QTest::qWaitFor([&] { return EditorSession::windowNamed(title).rect.isEmpty(); },
                             10000),
             "the file dialog did not close on Escape");
}

QImage TestLanguageScreen::toolBar(const QImage &shot) const
{
    // Right of the dialog, which a desktop without a window manager puts over the tool bar's
    // left end: what it shows there is the dialog's, not the tool bar's. Left of the About
    // button, which looks hovered until the editor has taken in that the pointer went on to
    // the dialog: the screen there differs with the editor's speed, not its language.
    const int left = m_about.x() + ABOUT_SIZE.width();
    return shot.copy(left, 0, m_windowWidth - ABOUT_BUTTON_LEFT_FROM_RIGHT - left, TOOL_BAR_HEIGHT);
}

QImage TestLanguageScreen::buttonRow(const QImage &shot) const
{
    return shot.copy(m_about.x(), m_about.y() + BUTTON_ROW_TOP, ABOUT_SIZE.width(),
                     ABOUT_SIZE.height() - BUTTON_ROW_TOP);
}

bool TestLanguageScreen::waitFor(const QString &step,
                                 const std::function<bool(const QImage &)> &condition)
{
    return m_session.waitFor(QStringLiteral("failed-") + step, condition);
}

// Started in Chinese (a new home), switched to English and back by the About dialog's buttons,
// and started again in the English stored by the last switch.
void TestLanguageScreen::toolBarAndAboutSwitchAtOnceAndMatchAStartInThatLanguage()
{
    startEditor(true);
    QVERIFY2(openAbout(), "the About dialog did not open");
    rest();
    const QImage chinese = settledShot(QStringLiteral("chinese-settled"));
    QVERIFY(!chinese.isNull());
    m_session.keep(QStringLiteral("chinese"), chinese);

    m_session.click(m_about + ENGLISH_BUTTON);
    rest();
    QVERIFY2(waitFor("english-at-once",
                     [&](const QImage &shot) {
                         return !alike(toolBar(shot), toolBar(chinese))
                                 && !alike(buttonRow(shot), buttonRow(chinese));
                     }),
             "the tool bar or the OK button stayed as it was");
    // Settled again, in case the first shot caught the switch half drawn.
    const QImage english = settledShot(QStringLiteral("english-settled"));
    QVERIFY(!english.isNull());
    m_session.keep(QStringLiteral("english"), english);

    m_session.click(m_about + CHINESE_BUTTON);
    rest();
    QVERIFY2(waitFor("chinese-again",
                     [&](const QImage &shot) {
                         return alike(toolBar(shot), toolBar(chinese))
                                 && alike(buttonRow(shot), buttonRow(chinese));
                     }),
             "switched back, the screen differs from the Chinese start");
    QTRY_COMPARE_WITH_TIMEOUT(storedLanguage(), QStringLiteral("cn"), 10000);

    // The last choice is stored: the next start is in English and looks as the switch did.
    m_session.click(m_about + ENGLISH_BUTTON);
    // Stopped before it has taken the click in, the editor would start in Chinese again.
    QTRY_COMPARE_WITH_TIMEOUT(storedLanguage(), QStringLiteral("en"), 10000);
    startEditor(false);
    QVERIFY2(openAbout(), "the About dialog did not open after the restart");
    rest();
    QVERIFY2(waitFor("english-start",
                     [&](const QImage &shot) {
                         return alike(toolBar(shot), toolBar(english))
                                 && alike(buttonRow(shot), buttonRow(english));
                     }),
             "an editor started in English differs from one switched to English");
}

// The dialog names its places (the home folder, the computer) when it is made: made in Chinese,
// it must be made anew for English, so that it shows what it shows at an English start.
void TestLanguageScreen::openDialogAfterASwitchMatchesAStartInThatLanguage()
{
    const QString chineseTitle = QString::fromUtf8("打开布线文件");
    const QString englishTitle = QStringLiteral("Open Patch");

    startEditor(true);
    const QImage chinese = openDialogShot(chineseTitle);
    QVERIFY2(!chinese.isNull(), "the open dialog did not show in Chinese");
    m_session.keep(QStringLiteral("open-chinese"), chinese);
    closeOpenDialog(chineseTitle);

    QVERIFY2(openAbout(), "the About dialog did not open");
    m_session.click(m_about + ENGLISH_BUTTON);
    m_session.click(m_about + QPoint(ABOUT_SIZE.width(), ABOUT_SIZE.height())
                    - ABOUT_OK_FROM_BOTTOM_RIGHT);
    const QImage switched = openDialogShot(englishTitle);
    QVERIFY2(!switched.isNull(), "the open dialog did not show in English after the switch");
    m_session.keep(QStringLiteral("open-switched"), switched);
    QVERIFY(!alike(switched, chinese));
    closeOpenDialog(englishTitle);
    QTRY_COMPARE_WITH_TIMEOUT(storedLanguage(), QStringLiteral("en"), 10000);

    startEditor(false);
    const QImage started = openDialogShot(englishTitle);
    QVERIFY2(!started.isNull(), "the open dialog did not show at an English start");
    m_session.keep(QStringLiteral("open-started"), started);
    QVERIFY2(alike(switched, started),
             "the dialog after the switch differs from the one of an English start");
}

QTEST_MAIN(TestLanguageScreen)
#include "tst_languagescreen.moc"
