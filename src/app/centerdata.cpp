#include "app/centerdata.h"

#include "app/makeridentity.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQmlEngine>
#include <QUrl>

CenterData::CenterData(QQuickItem *parent) : QQuickItem(parent)
{
    // A catalogue that fails to load leaves Chinese showing the English texts.
    m_cnTranslator.load(QStringLiteral(":/res/lang/qm/lang_cn.qm"));
}

CenterData::~CenterData()
{
    QCoreApplication::removeTranslator(&m_cnTranslator);
    QCoreApplication::removeTranslator(&m_plainTranslator);
}

QString CenterData::webAddress() const
{
    return MakerIdentity::webAddress;
}

QString CenterData::mailAddress() const
{
    return MakerIdentity::mailAddress;
}

QString CenterData::companyNameChinese() const
{
    return QString::fromUtf8(MakerIdentity::companyNameChinese);
}

void CenterData::setLang(const QString &lang)
{
    QCoreApplication::removeTranslator(&m_cnTranslator);
    QCoreApplication::removeTranslator(&m_plainTranslator);
    // Exact and case-sensitive: "CN" selects English.
    if (lang == QLatin1String("cn"))
        QCoreApplication::installTranslator(&m_cnTranslator);
    else
        QCoreApplication::installTranslator(&m_plainTranslator);
    m_lang = lang;
    if (QQmlEngine *engine = qmlEngine(this))
        engine->retranslate();
}

void CenterData::redirectToTavrelSiteCom()
{
    QDesktopServices::openUrl(QUrl(MakerIdentity::internationalSiteUrl));
}

void CenterData::redirectToTavrelSiteCn()
{
    QDesktopServices::openUrl(QUrl(MakerIdentity::chineseSiteUrl));
}

void CenterData::slotNewPatchFile()
{
    // The universe counter survives a new patch, so addresses keep counting on.
    m_collection.clearPatchMaps();
}

void CenterData::slotOpenPatchFile(const QString &fileUrl)
{
    Q_UNUSED(fileUrl)
}

void CenterData::slotSavePatchFile(const QString &fileUrl)
{
    Q_UNUSED(fileUrl)
}

void CenterData::slotExportPixelsFile(const QString &fileUrl)
{
    Q_UNUSED(fileUrl)
}
