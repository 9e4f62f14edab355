#include "app/centerdata.h"

#include "app/makeridentity.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QQmlEngine>
#include <QUrl>

CenterData::CenterData(QQuickItem *parent) : QQuickItem(parent)
{
    // A catalogue that fails to load leaves Chinese showing the English texts.
    m_cnTranslator.load(QStringLiteral(":/res/lang/qm/lang_cn.qm"));
    // The lights follow the patch only while they are driven; a snapshot per edit is enough.
    const auto sendPatch = [this] {
        if (m_output.enabled())
            m_output.setPatch(m_collection.patchData());
    };
    connect(&m_collection, &PatchMapCollection::patchEdited, this, sendPatch);
    connect(&m_output, &DmxOutput::enabledChanged, this, sendPatch);
}

CenterData::~CenterData()
{
    QCoreApplication::removeTranslator(&m_cnTranslator);
    QCoreApplication::removeTranslator(&m_plainTranslator);
}

QString CenterData::webAddress() const
{
    return QLatin1String(MakerIdentity::webAddress);
}

QString CenterData::mailAddress() const
{
    return QLatin1String(MakerIdentity::mailAddress);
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
    QDesktopServices::openUrl(QUrl(QLatin1String(MakerIdentity::internationalSiteUrl)));
}

void CenterData::redirectToTavrelSiteCn()
{
    QDesktopServices::openUrl(QUrl(QLatin1String(MakerIdentity::chineseSiteUrl)));
}

void CenterData::slotNewPatchFile()
{
    // The universe counter survives a new patch, so addresses keep counting on.
    m_collection.clearPatchMaps();
    m_paperwork.setPatchPath(QString());
}

QString CenterData::localPath(const QString &fileUrl)
{
    return QUrl(fileUrl, QUrl::TolerantMode).toLocalFile();
}

void CenterData::slotOpenPatchFile(const QString &fileUrl)
{
    const QString path = localPath(fileUrl);
    qDebug() << path;
    PatchData patch;
    const PatchFile::Status status = PatchFile::read(path, patch);
    if (status == PatchFile::Ok || status == PatchFile::Damaged) {
        m_collection.loadPatchData(patch);
        m_paperwork.setPatchPath(path);
    }
}

void CenterData::slotSavePatchFile(const QString &fileUrl)
{
    if (PatchFile::save(localPath(fileUrl), m_collection.patchData()))
        m_paperwork.setPatchPath(localPath(fileUrl));
}

void CenterData::slotExportPixelsFile(const QString &fileUrl)
{
    PixelExportFile::write(localPath(fileUrl), m_collection.patchData());
}
