#include "support/mainwindowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The 3-D view's button where the window draws without OpenGL (the software scene graph): the
// view takes the layer area's place and says why it is empty, and the choice is remembered.
class TestView3DToggle : public QObject
{
    Q_OBJECT

private slots:
    void toggleSwapsTheLayerAreaAndIsRemembered();
    void spacingIsRemembered();
};

void TestView3DToggle::toggleSwapsTheLayerAreaAndIsRemembered()
{
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.isReady());
        QQuickItem *toggle = fixture.item(QStringLiteral("n_view3dToggle"));
        QQuickItem *area = fixture.item(QStringLiteral("n_patchArea"));
        QQuickItem *view = fixture.item(QStringLiteral("n_view3d"));
        QVERIFY(toggle && area && view);
        QVERIFY(area->isVisible());
        QVERIFY(!view->isVisible());
        QVERIFY(!toggle->property("toolTipString").toString().isEmpty());

        // An 800-pixel screen crowds the tool bar over the button; the screen test clicks it.
        fixture.evaluate(view, QStringLiteral("appSetting.m_view3d = true"));
        QTRY_VERIFY(view->isVisible());
        QVERIFY(!area->isVisible());
        QVERIFY(toggle->property("m_actived").toBool());
        // No OpenGL here: no scene is made, and the view says so.
        QVERIFY(fixture.item(QStringLiteral("n_view3dUnavailable"))->isVisible());
        QVERIFY(!view->property("m_cloud").value<QObject *>());
        // The side panel stays.
        QVERIFY(fixture.item(QStringLiteral("n_settingScreen"))->isVisible());
    }
    {
        MainWindowFixture fixture(MainWindowFixture::KeptSettings);
        QVERIFY(fixture.isReady());
        QQuickItem *view = fixture.item(QStringLiteral("n_view3d"));
        QVERIFY(view->isVisible());
        QVERIFY(!fixture.item(QStringLiteral("n_patchArea"))->isVisible());
        fixture.evaluate(view, QStringLiteral("appSetting.m_view3d = false"));
        QTRY_VERIFY(!view->isVisible());
        QVERIFY(fixture.item(QStringLiteral("n_patchArea"))->isVisible());
    }
    MainWindowFixture fixture(MainWindowFixture::KeptSettings);
    QVERIFY(!fixture.item(QStringLiteral("n_view3d"))->isVisible());
}

void TestView3DToggle::spacingIsRemembered()
{
    {
        MainWindowFixture fixture;
        QQuickItem *view = fixture.item(QStringLiteral("n_view3d"));
        QCOMPARE(view->property("m_layerSpacing").toInt(), 4);
        fixture.evaluate(view, QStringLiteral("appSetting.m_view3d = true"));
        QQuickItem *spin = fixture.item(QStringLiteral("n_view3dSpacing"));
        QTRY_VERIFY(spin->isVisible());
        QMetaObject::invokeMethod(spin, "increase");
        QMetaObject::invokeMethod(spin, "valueModified");
        QCOMPARE(view->property("m_layerSpacing").toInt(), 5);
    }
    MainWindowFixture fixture(MainWindowFixture::KeptSettings);
    QCOMPARE(fixture.item(QStringLiteral("n_view3d"))->property("m_layerSpacing").toInt(), 5);
}

ZORPATCH3D_GUI_TEST_MAIN(TestView3DToggle)
#include "tst_view3dtoggle.moc"
