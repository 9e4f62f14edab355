// Renaming a layer as the user does it, in the real window on the virtual X display: the
// pointer opens the Z Axis page and double-clicks the layer's name, the keyboard types the new
// one and Enter applies it; the screen read back shows the name in the layer list and on the
// status line exactly as a layer loaded with that name shows it there, and Ctrl+Z brings the
// old name back on the screen. A failing step leaves its screenshot under
// artefacts/layernamescreen/ in the build tree.

#include "support/drawnframe.h"
#include "support/editorsession.h"
#include "support/mainwindowfixture.h"
#include "support/pointertracker.h"

#include "app/centerdata.h"
#include "core/patchdata.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

const QString NAME = QStringLiteral("Truss A");

// The text alone, whatever lies behind it: the white of the glyphs, cut to the box around them,
// so that a row drawn one pixel further in or on another background compares all the same.
QImage glyphsOf(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 215 && c.green() > 215 && c.blue() > 215)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    QImage glyphs(box.size().expandedTo(QSize(1, 1)), QImage::Format_Mono);
    glyphs.fill(0);
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            const QColor c = image.pixelColor(box.left() + x, box.top() + y);
            glyphs.setPixel(x, y, c.red() > 215 && c.green() > 215 && c.blue() > 215 ? 1 : 0);
        }
    }
    return box.isEmpty() ? QImage() : glyphs;
}

// The same text: the same glyphs but for a few pixels of antialiasing. A different word
// changes the box or hundreds of pixels.
bool sameText(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return false;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixelIndex(x, y) != b.pixelIndex(x, y);
    return differing <= a.width() * a.height() / 25;
}

} // namespace

class TestLayerNameScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void renamedLayerShowsItsNameInTheListAndTheStatusLine();

private:
    void moveTo(const QPoint &screen) const;
    void click(const QPoint &screen, int repeat = 1) const;
    QPoint onScreen(QQuickItem *item, const QPointF &local) const;
    QPoint centreOf(QQuickItem *item) const;
    QQuickItem *inRow(int z, const char *objectName) const;
    // The glyphs the screen shows for the item.
    QImage shown(const QImage &screen, QQuickItem *item) const;
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition);

    EditorSession m_session {QStringLiteral("layernamescreen")};
    PointerTracker m_pointer;
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestLayerNameScreen::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY(m_session.clearArtefacts());
}

void TestLayerNameScreen::moveTo(const QPoint &screen) const
{
    EditorSession::run({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    if (!m_pointer.waitUntilAt(screen))
        qWarning("the move to %d, %d did not arrive", screen.x(), screen.y());
}

void TestLayerNameScreen::click(const QPoint &screen, int repeat) const
{
    moveTo(screen);
    EditorSession::run({"click", "--repeat", QString::number(repeat), "--delay", "60", "1"});
}

QPoint TestLayerNameScreen::onScreen(QQuickItem *item, const QPointF &local) const
{
    return item->mapToGlobal(local).toPoint();
}

QPoint TestLayerNameScreen::centreOf(QQuickItem *item) const
{
    if (!item || drawnFrame(m_fixture->window()).isNull())
        return QPoint();
    return onScreen(item, QPointF(item->width() / 2, item->height() / 2));
}

QQuickItem *TestLayerNameScreen::inRow(int z, const char *objectName) const
{
    QQuickItem *row = m_fixture->listDelegate(QStringLiteral("n_patchMapListView"),
                                              QStringLiteral("n_patchMapRow_%1").arg(z));
    return row ? row->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
}

QImage TestLayerNameScreen::shown(const QImage &screen, QQuickItem *item) const
{
    if (!item)
        return QImage();
    const QRect area(onScreen(item, {0, 0}), item->size().toSize());
    return glyphsOf(screen.copy(area));
}

bool TestLayerNameScreen::waitFor(const QString &step,
                                  const std::function<bool(const QImage &)> &condition)
{
    return m_session.waitFor(step, condition);
}

void TestLayerNameScreen::renamedLayerShowsItsNameInTheListAndTheStatusLine()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    QQuickWindow *window = m_fixture->window();
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->geometry().right() < QGuiApplication::primaryScreen()->geometry().width());
    auto *center = qobject_cast<CenterData *>(m_fixture->centerData());
    center->setLang(QStringLiteral("en"));

    // Layer 0 with the default name; layer 1 loaded under the name layer 0 is to get, as the
    // screen's reference for it.
    PatchData patch;
    MapData front;
    front.width = 400;
    front.height = 320;
    patch.maps.insert(0, front);
    MapData back = front;
    back.z = 1;
    back.name = NAME;
    patch.maps.insert(1, back);
    PatchMapCollection *collection = center->patchMapCollection();
    collection->loadPatchData(patch);
    QVERIFY(!drawnFrame(window).isNull());

    // The Z Axis page, with the panel open.
    click(centreOf(m_fixture->item(QStringLiteral("n_opModeZEdit"))));
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    moveTo(onScreen(panel, QPointF(6, panel->height() / 2)));
    QVERIFY(QTest::qWaitFor(
            [&] {
                return panel->width() == 300 && inRow(0, "n_layerName") && inRow(1, "n_layerName");
            },
            10000));
    QQuickItem *statusLayer = m_fixture->item(QStringLiteral("n_statusLayer"));
    QVERIFY(statusLayer);

    // The references: the loaded name in the list, and on the status line with its layer in
    // focus; then the default name on both for layer 0.
    click(centreOf(inRow(1, "n_layerName")));
    QTRY_COMPARE(collection->focusedZIndex(), 1);
    QImage referenceRow;
    QImage referenceStatus;
    QVERIFY(waitFor("reference", [&](const QImage &screen) {
        referenceRow = shown(screen, inRow(1, "n_layerName"));
        referenceStatus = shown(screen, statusLayer);
        return statusLayer->property("text").toString() == NAME && !referenceRow.isNull()
                && !referenceStatus.isNull();
    }));
    click(centreOf(inRow(0, "n_layerName")));
    QTRY_COMPARE(collection->focusedZIndex(), 0);
    QImage defaultRow;
    QVERIFY(waitFor("default-name", [&](const QImage &screen) {
        defaultRow = shown(screen, inRow(0, "n_layerName"));
        return statusLayer->property("text").toString() == QLatin1String("Layer 0")
                && !defaultRow.isNull() && !sameText(defaultRow, referenceRow)
                && !sameText(shown(screen, statusLayer), referenceStatus);
    }));

    // Double-click the name, type the new one, Enter.
    click(centreOf(inRow(0, "n_layerName")), 2);
    QQuickItem *field = inRow(0, "n_layerNameField");
    QVERIFY(field);
    QTRY_VERIFY(field->hasActiveFocus());
    EditorSession::run({"key", "ctrl+a"});
    EditorSession::run({"type", "--delay", "60", NAME});
    QTRY_COMPARE(field->property("text").toString(), NAME);
    EditorSession::run({"key", "Return"});

    QTRY_COMPARE(collection->findPatchMap(0)->displayName(), NAME);
    QVERIFY(waitFor("renamed", [&](const QImage &screen) {
        return sameText(shown(screen, inRow(0, "n_layerName")), referenceRow)
                && sameText(shown(screen, statusLayer), referenceStatus);
    }));
    QTRY_VERIFY(window->title().contains(QLatin1Char('*')));

    // Ctrl+Z, from the keyboard, takes the name back on the screen too.
    EditorSession::run({"key", "ctrl+z"});
    QTRY_COMPARE(collection->findPatchMap(0)->displayName(), QStringLiteral("Layer 0"));
    QVERIFY(waitFor("undone", [&](const QImage &screen) {
        return sameText(shown(screen, inRow(0, "n_layerName")), defaultRow)
                && !sameText(shown(screen, statusLayer), referenceStatus);
    }));
    m_session.keep(QStringLiteral("done"));
}

ZORPATCH3D_GUI_TEST_MAIN(TestLayerNameScreen)
#include "tst_layernamescreen.moc"
