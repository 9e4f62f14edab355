#include "app/centerdata.h"

#include "app/makeridentity.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QUrl>

CenterData::CenterData(QQuickItem *parent) : QQuickItem(parent)
{
    // A catalogue that fails to load leaves Chinese showing the English texts.
    m_cnTranslator.load(QStringLiteral(":/res/lang/qm/lang_cn.qm"));
    // From the system's Qt translations (qttranslations5-l10n); a missing one is skipped.
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char *module : {"qtbase", "qtdeclarative", "qtquickcontrols", "qtquickcontrols2"}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLatin1String(module) + QLatin1String("_zh_CN"), folder))
            m_qtCnTranslators.push_back(std::move(translator));
    }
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
    for (const auto &translator : m_qtCnTranslators)
        QCoreApplication::removeTranslator(translator.get());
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
    for (const auto &translator : m_qtCnTranslators)
        QCoreApplication::removeTranslator(translator.get());
    QCoreApplication::removeTranslator(&m_cnTranslator);
    QCoreApplication::removeTranslator(&m_plainTranslator);
    // Exact and case-sensitive: "CN" selects English.
    if (lang == QLatin1String("cn")) {
        for (const auto &translator : m_qtCnTranslators)
            QCoreApplication::installTranslator(translator.get());
        QCoreApplication::installTranslator(&m_cnTranslator);
    } else {
        QCoreApplication::installTranslator(&m_plainTranslator);
    }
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

// The comparison ignores case: "Stage.ZORPATCH" is kept as it is.
QString CenterData::withSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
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
    const QString path = withSuffix(localPath(fileUrl), QStringLiteral(".zorpatch"));
    if (PatchFile::save(path, m_collection.patchData()))
        m_paperwork.setPatchPath(path);
}

void CenterData::slotExportPixelsFile(const QString &fileUrl)
{
    PixelExportFile::write(withSuffix(localPath(fileUrl), QStringLiteral(".zorpixel")),
                           m_collection.patchData());
}
