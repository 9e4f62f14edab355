/*
 * Joins the open patch, its file commands, autosave, light output and interface language into one
 * object for the UI. Edits reach it as signals from the collection and its history: they raise a
 * revision number, refresh the modified state and feed the output while that is enabled. Opening
 * and saving both end in matchFile(), which marks the patch clean and drops the autosave. A timer
 * calls autosaveNow(), which holds back as long as a patch left by an earlier editor awaits the
 * user's answer.
 */
#include "app/centerdata.h"

#include "app/autosave.h"
#include "app/makeridentity.h"
#include "core/universenumbering.h"
#include "patchmap/patchmap.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"
#include "pixel/pixelbundle.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QSettings>
#include <QTimer>
#include <QUrl>

CenterData::CenterData(QQuickItem *parent)
    : QQuickItem(parent), m_unsavedWork(new UnsavedWorkGuard(this))
{
    // A catalogue that fails to load leaves Chinese showing the English texts.
    m_cnTranslator.load(QStringLiteral(":/res/lang/qm/lang_cn.qm"));
    // From the system's Qt translations (qttranslations5-l10n); a missing one is skipped.
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    // Builds names such as "qtbase_zh_CN". Each translator sits behind its own pointer because
    // QCoreApplication keeps the raw address, which must not move when the vector grows.
    for (const char *module : {"qtbase", "qtdeclarative", "qtquickcontrols", "qtquickcontrols2"}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLatin1String(module) + QLatin1String("_zh_CN"), folder))
            m_qtCnTranslators.push_back(std::move(translator));
    }

    // Compares with the last value announced, so modifiedChanged goes out only when the answer
    // really flips, although two signals lead here and either may fire without a change.
    auto modifiedMayHaveChanged = [this] {
        const bool now = isModified();
        if (now != m_lastModified) {
            m_lastModified = now;
            emit modifiedChanged();
        }
    };
    connect(m_collection.history(), &PatchHistory::cleanChanged, this, modifiedMayHaveChanged);
    connect(this, &CenterData::documentChanged, this, modifiedMayHaveChanged);
    // autosaveNow() compares this number with the one it last wrote, to tell whether the file is
    // out of date.
    connect(&m_collection, &PatchMapCollection::patchEdited, this, [this] { ++m_revision; });

    m_autosave = std::make_unique<Autosave>();
    m_recoveryAvailable = m_autosave->hadLeftover();
    // Queued: the window that shows it connects once this object is made.
    if (!m_autosave->problem().isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            emit autosaveProblem(tr("Autosave Off"), m_autosave->problem());
        });
    }
    m_autosaveTimer.setInterval(Autosave::intervalSeconds() * 1000);
    connect(&m_autosaveTimer, &QTimer::timeout, this, &CenterData::autosaveNow);
    m_autosaveTimer.start();
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &CenterData::onQuit);

    // The lights follow the patch only while they are driven; a snapshot per edit is enough.
    const auto sendPatch = [this] {
        if (m_output.enabled())
            m_output.setPatch(m_collection.patchData());
    };
    connect(&m_collection, &PatchMapCollection::patchEdited, this, sendPatch);
    // Switching the output on sends the patch as it stands, since edits made while it was off were
    // not passed on.
    connect(&m_output, &DmxOutput::enabledChanged, this, sendPatch);

    connect(&m_paperwork, &PaperworkExport::failed, this, [this](const QString &message) {
        setLastFileMessage(tr("Export Failed - %1").arg(message));
    });
    connect(&m_paperwork, &PaperworkExport::exported, this, &CenterData::setLastFileMessage);
    connect(&m_recentFiles, &RecentFiles::listEdited, this, &CenterData::setLastFileMessage);
    connect(&m_collection, &PatchMapCollection::notice, this, &CenterData::setLastFileMessage);
    connect(&m_readdress, &SelectionReaddress::reported, this, &CenterData::setLastFileMessage);
    // Sets the base for this run without storing it again; setUniverseBase() is the one that
    // remembers a choice.
    UniverseNumbering::setBase(storedUniverseBase());
}

int CenterData::storedUniverseBase()
{
    return UniverseNumbering::storedBase();
}

int CenterData::universeBase() const
{
    return UniverseNumbering::base();
}

void CenterData::setUniverseBase(int base)
{
    // Anything other than 1 counts as 0, so a stray value such as 7 is not stored.
    base = base == 1 ? 1 : 0;
    const int before = UniverseNumbering::base();
    // Stored before the early return, so the choice is remembered even when the base in force
    // already equals it.
    UniverseNumbering::rememberBase(base);
    if (base == before)
        return;
    UniverseNumbering::setBase(base);
    // Going from base 0 to 1, an offset of 0 becomes 1, while an offset of 5 was set apart from
    // the base and stays 5.
    if (m_output.universeOffset() == before)
        m_output.setUniverseOffset(base);
    for (PatchMap *map : m_collection.patchMaps()) {
        map->pixelBundle()->markDirty();
        map->update();
    }
    m_universePanel.refresh();
    emit universeBaseChanged();
}

QString CenterData::universeText(int universe) const
{
    return UniverseNumbering::text(universe);
}

CenterData::~CenterData()
{
    // Taken out before the members are destroyed. Removing a translator that is not installed does
    // no harm, so the current language need not be checked.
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
    // Everything is removed first, so that repeated calls do not install the same translator twice
    // and no text of the previous language remains.
    for (const auto &translator : m_qtCnTranslators)
        QCoreApplication::removeTranslator(translator.get());
    QCoreApplication::removeTranslator(&m_cnTranslator);
    QCoreApplication::removeTranslator(&m_plainTranslator);
    // Exact and case-sensitive: "CN" selects English.
    if (lang == QLatin1String("cn")) {
        for (const auto &translator : m_qtCnTranslators)
            QCoreApplication::installTranslator(translator.get());
        // Installed last because Qt searches the newest translator first: the editor's own
        // catalogue wins over Qt's where both have a text.
        QCoreApplication::installTranslator(&m_cnTranslator);
    } else {
        // Nothing is loaded into this translator, so lookups fall through to the English source
        // texts.
        QCoreApplication::installTranslator(&m_plainTranslator);
    }
    // Set before the signals, so that whoever handles them already reads the new language.
    m_lang = lang;
    if (QQmlEngine *engine = qmlEngine(this))
        engine->retranslate();
    // The name of a patch never saved is a translated text, which the title shows.
    emit documentChanged();
    emit langChanged();
}

void CenterData::redirectToTavrelSiteCom()
{
    QDesktopServices::openUrl(QUrl(QLatin1String(MakerIdentity::internationalSiteUrl)));
}

void CenterData::redirectToTavrelSiteCn()
{
    QDesktopServices::openUrl(QUrl(QLatin1String(MakerIdentity::chineseSiteUrl)));
}

bool CenterData::isModified() const
{
    // The history alone is not enough: a recovered patch has no file of its own yet, so it counts
    // as modified even when its history is clean.
    return m_recovered || !m_collection.history()->isClean();
}

QString CenterData::documentName() const
{
    return m_documentPath.isEmpty() ? tr("Untitled") : QFileInfo(m_documentPath).fileName();
}

QString CenterData::documentUrl() const
{
    return m_documentPath.isEmpty() ? QString() : QUrl::fromLocalFile(m_documentPath).toString();
}

void CenterData::setDocument(const QString &path)
{
    m_documentPath = path;
    emit documentChanged();
}

void CenterData::setRecovered(bool recovered)
{
    m_recovered = recovered;
    // The name has not changed, but the constructor's handler rereads isModified() on this signal,
    // and m_recovered is part of that answer.
    emit documentChanged();
}

void CenterData::reportError(const QString &title, const QString &path, const QString &reason)
{
    // The one-line message carries just the file name; the dialog below gets the full path in the
    // platform's own notation.
    setLastFileMessage(tr("%1 - %2: %3").arg(title, QFileInfo(path).fileName(), reason));
    emit fileError(title, tr("%1\n\n%2").arg(QDir::toNativeSeparators(path), reason));
}

void CenterData::setLastFileMessage(const QString &message)
{
    // Set even when the text repeats, so that a second save of the same file is still news.
    m_lastFileMessage = message;
    emit lastFileMessageChanged();
}

QString CenterData::groupedCount(qint64 count)
{
    // The sign is taken off first and put back at the end, so that it is not counted as a digit:
    // -100 would otherwise become "- 100".
    QString digits = QString::number(count < 0 ? -count : count);
    // Works from the right, so the spaces already inserted do not shift the positions still to
    // come. For 1234567 it inserts at 4 and then at 1, giving "1 234 567"; 100 starts at 0 and
    // gets none.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

QString CenterData::autosavePath() const
{
    return m_autosave ? m_autosave->filePath() : QString();
}

// Returns true only when the file was written by this call. False covers a waiting recovery,
// nothing to save, autosave being off, a file already up to date and a failed write.
bool CenterData::autosaveNow()
{
    // The patch an earlier editor left stays until the user has said what to do with it.
    if (m_recoveryAvailable)
        return false;
    // Undoing back to the saved state also ends up here: the autosave then holds edits that no
    // longer exist, so it is removed.
    if (!isModified()) {
        m_autosave->remove();
        return false;
    }
    // Off from the start, which the user was told once.
    if (!m_autosave->isClaimed())
        return false;
    // The same revision is not written twice, unless the file has disappeared in the meantime;
    // then it is written again.
    if (m_revision == m_autosavedRevision && QFileInfo::exists(m_autosave->filePath()))
        return false;
    WriteStatus status = WriteStatus::Written;
    if (!m_autosave->write(m_collection.patchData(), &status)) {
        // One message for each run of failures: the flag stays set until a write succeeds. The
        // autosaved revision is left as it was, so each later timer tick tries again.
        if (!m_autosaveFailing) {
            m_autosaveFailing = true;
            const QString path = QDir::toNativeSeparators(m_autosave->filePath());
            emit autosaveProblem(
                    tr("Autosave Failed"),
                    status == WriteStatus::DiskFull
                            ? tr("The disk is full. The unsaved changes could not be saved "
                                 "automatically to %1; the last autosave was left as it was. "
                                 "Save the patch on another disk, or free some space.")
                                      .arg(path)
                            : tr("The unsaved changes could not be saved automatically: %1 "
                                 "cannot be written. They are lost if the editor stops "
                                 "unexpectedly: save them yourself.")
                                      .arg(path));
        }
        return false;
    }
    m_autosaveFailing = false;
    m_autosavedRevision = m_revision;
    emit autosaved();
    return true;
}

bool CenterData::recoverAutosave()
{
    PatchData patch;
    const bool read = m_autosave->readLeftover(patch);
    // Cleared whether or not the read worked, because autosaveNow() does nothing while it is set.
    m_recoveryAvailable = false;
    emit recoveryAvailableChanged();
    if (!read) {
        reportError(tr("Recovery Failed"), m_autosave->filePath(),
                    tr("The autosaved patch cannot be read."));
        return false;
    }
    m_collection.loadPatchData(patch);
    // With no path the patch shows as untitled, and no earlier file is named as the one it belongs
    // to.
    setDocument(QString());
    setRecovered(true);
    // The autosave file already holds this patch, so the next write waits for an edit. Taken after
    // the load, so that changes counted during it are included.
    m_autosavedRevision = m_revision;
    return true;
}

void CenterData::discardAutosave()
{
    // Deletes the file only when a slot is claimed. A leftover found without a lock stays on disk,
    // but the question is settled for this run.
    m_autosave->remove();
    m_recoveryAvailable = false;
    emit recoveryAvailableChanged();
}

void CenterData::noteCleanExit()
{
    // Remembered for onQuit(), which runs later and would otherwise autosave the modified patch
    // again.
    m_cleanExit = true;
    // A leftover the user has not decided on is kept, so the next start can offer it again.
    if (!m_recoveryAvailable)
        m_autosave->remove();
}

// A quit that the user did not agree to in the window (a session ending, a signal) keeps the
// unsaved work for the next start.
void CenterData::onQuit()
{
    if (m_recoveryAvailable)
        return;
    if (m_cleanExit || !isModified())
        m_autosave->remove();
    else
        autosaveNow();
}

void CenterData::slotNewPatchFile()
{
    // The universe counter survives a new patch, so addresses keep counting on.
    m_collection.clearPatchMaps();
    // Clearing keeps undo from reaching back into the previous patch. The clean mark and the
    // recovered flag are both reset, since isModified() looks at the two of them.
    m_collection.history()->clear();
    m_collection.history()->setClean();
    setDocument(QString());
    setRecovered(false);
    m_autosave->remove();
    m_paperwork.setPatchPath(QString());
    setLastFileMessage(tr("New patch"));
}

// The comparison ignores case: "Stage.ZORPATCH" is kept as it is.
QString CenterData::withSuffix(const QString &path, const QString &suffix)
{
    // An empty path stays empty, so that it does not turn into a file named only by its suffix.
    // Another ending is kept: "stage.txt" becomes "stage.txt.zorpatch".
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

QString CenterData::localPath(const QString &fileUrl)
{
    // Gives an empty path for a URL that is not a local file.
    return QUrl(fileUrl, QUrl::TolerantMode).toLocalFile();
}

namespace {

QString writeFailure(WriteStatus status)
{
    // Each status other than DiskFull gets the general wording, so a new WriteStatus value would
    // be reported as a folder or permission problem.
    return status == WriteStatus::DiskFull
            ? CenterData::tr("The disk is full. The file was left as it was.")
            : CenterData::tr("The file cannot be written. The folder may be read-only or "
                             "missing. The file was left as it was.");
}

} // namespace

// The file is read whole into a patch of its own before anything is replaced, so a failed open
// leaves the open patch as it was.
void CenterData::slotOpenPatchFile(const QString &fileUrl)
{
    const QString path = localPath(fileUrl);
    PatchData patch;
    // Pipes, devices and folders are refused by the reader before anything is opened.
    QString reason;
    const PatchFile::Status status = PatchFile::read(path, patch, &reason);
    // Only Ok passes: a file the reader reports as Damaged is refused as well, and the open patch
    // stays.
    if (status != PatchFile::Ok) {
        // The reader words every failure, naming the value or the size it refused.
        reportError(tr("Open Failed"), path, reason);
        return;
    }
    // Loaded before matchFile(), so that the clean mark falls on the state after the load and not
    // on the patch being replaced.
    m_collection.loadPatchData(patch);
    matchFile(path);
    setLastFileMessage(tr("Opened %1").arg(QFileInfo(path).fileName()));
}

void CenterData::matchFile(const QString &path)
{
    m_collection.history()->setClean();
    setRecovered(false);
    setDocument(path);
    m_paperwork.setPatchPath(path);
    // From here the file on disk holds the whole patch, so the autosave has nothing left to
    // protect. It goes only after a successful read or save.
    m_autosave->remove();
    m_recentFiles.add(path);
}

void CenterData::slotSavePatchFile(const QString &fileUrl)
{
    const QString path = withSuffix(localPath(fileUrl), QStringLiteral(".zorpatch"));
    WriteStatus status = WriteStatus::Written;
    if (!PatchFile::save(path, m_collection.patchData(), &status)) {
        reportError(tr("Save Failed"), path, writeFailure(status));
        // Returning before matchFile() keeps the patch modified, its old document name and its
        // autosave, so nothing is lost by a failed save.
        return;
    }
    matchFile(path);
    setLastFileMessage(tr("Saved %1").arg(QFileInfo(path).fileName()));
    emit patchSaved();
}

void CenterData::slotExportPixelsFile(const QString &fileUrl)
{
    const QString path = withSuffix(localPath(fileUrl), QStringLiteral(".zorpixel"));
    // Tells the user itself when there are no pixels, so nothing more is reported here.
    if (!canExportPixels())
        return;
    // One snapshot serves both the file and the count in the message, so the two agree.
    const PatchData patch = m_collection.patchData();
    QString problem;
    if (!PixelExportFile::write(path, patch, &problem)) {
        reportError(tr("Export Failed"), path, problem);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    setLastFileMessage(
            patch.pixelCount() == 1
                    ? tr("Exported 1 pixel to %1").arg(name)
                    : tr("Exported %1 pixels to %2").arg(groupedCount(patch.pixelCount()), name));
}

bool CenterData::canExportPixels()
{
    if (m_collection.patchData().pixelCount() > 0)
        return true;
    const QString reason = tr("The patch has no pixels to export.");
    setLastFileMessage(reason);
    emit fileError(tr("Nothing to Export"), reason);
    return false;
}

QString CenterData::patchFileAmong(const QStringList &fileUrls)
{
    // The first match wins and the other files are passed over without a message. The ending is
    // compared without regard to case, and only local files qualify.
    for (const QString &fileUrl : fileUrls) {
        const QUrl url(fileUrl, QUrl::TolerantMode);
        if (url.isLocalFile()
            && url.toLocalFile().endsWith(QLatin1String(".zorpatch"), Qt::CaseInsensitive))
            return url.toString();
    }
    // value(0) gives an empty text for an empty list, where indexing would be out of range. Only
    // the first of several refused files is named.
    const QUrl first(fileUrls.value(0), QUrl::TolerantMode);
    reportError(tr("Open Failed"), first.isLocalFile() ? first.toLocalFile() : first.toString(),
                tr("Only patch files (.zorpatch) open when dropped on the window."));
    return QString();
}

bool CenterData::canOpenRecentFile(const QString &fileUrl)
{
    const QString path = localPath(fileUrl);
    // Anything else there (a folder in its place, a file not readable) is for the open to name.
    if (QFileInfo::exists(path))
        return true;
    // Done before the error is reported, so that the list already shows the file as missing when
    // the message points the user to it.
    m_recentFiles.refresh();
    reportError(tr("Open Failed"), path,
                tr("The file is no longer there: it was moved, renamed or deleted, or its disk is "
                   "not connected. \"Remove Missing Files\" in the Open button's menu takes it "
                   "off the list."));
    return false;
}
