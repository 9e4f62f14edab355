/*
 * Turns the open patch into files or a printed sheet. Each export asks its canExport method
 * whether there are pixels, fetches the patch data from the collection, settles the target path
 * and hands both to a writer. It then ends in one signal, exported() or failed(); only a cancelled
 * print dialog ends in neither. Failures go through report(), and nothing is kept between calls
 * but the patch's path, which supplies the name on the sheets.
 */
#include "app/paperworkexport.h"

#include "app/centerdata.h"
#include "paperwork/addresstable.h"
#include "paperwork/qlcworkspace.h"
#include "paperwork/wiringsheet.h"
#include "paperwork/xlightsmodels.h"
#include "patchmap/patchmapcollection.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString localPath(const QString &fileUrl)
{
    const QUrl url(fileUrl, QUrl::TolerantMode);
    return url.isLocalFile() ? url.toLocalFile() : fileUrl;
}

} // namespace

PaperworkExport::PaperworkExport(PatchMapCollection *collection, QObject *parent)
    : QObject(parent), m_collection(collection)
{ }

void PaperworkExport::setPatchPath(const QString &path)
{
    m_patchPath = path;
}

QString PaperworkExport::patchName() const
{
    // Only the folder is dropped; the file's suffix stays part of the name.
    return m_patchPath.isEmpty() ? tr("Untitled") : QFileInfo(m_patchPath).fileName();
}

// Returns false in every case, so that a caller can emit the message and fail in one return
// statement.
bool PaperworkExport::report(const QString &message)
{
    emit failed(message);
    return false;
}

// The order matters: withSuffix() falls back to the first entry. The list is built once and
// shared, which is why a reference can be returned.
const QStringList &PaperworkExport::tableSuffixes()
{
    static const QStringList suffixes {QStringLiteral("csv"), QStringLiteral("json")};
    return suffixes;
}

const QStringList &PaperworkExport::sheetSuffixes()
{
    static const QStringList suffixes {QStringLiteral("pdf"), QStringLiteral("svg")};
    return suffixes;
}

QString PaperworkExport::withSuffix(const QString &path, const QStringList &suffixes,
                                    const QString &nameFilter)
{
    // An empty path stays empty instead of becoming a bare ".csv". Only the text after the last
    // dot counts as the suffix, so "tree.v2" is not taken as complete and becomes "tree.v2.csv".
    if (path.isEmpty() || suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return path;
    // "CSV Table (*.csv)", in whichever language the filter is shown.
    const QString filterSuffix
            = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(nameFilter).captured(1);
    // A filter without a pattern such as "*.svg" gives an empty capture, which no list contains:
    // with "All files (*)" the name "tree" becomes "tree.csv", the first suffix of the tables.
    const QString suffix = suffixes.contains(filterSuffix, Qt::CaseInsensitive)
            ? filterSuffix.toLower()
            : suffixes.first();
    return path + QLatin1Char('.') + suffix;
}

bool PaperworkExport::canExportTable()
{
    if (m_collection->patchData().pixelCount() > 0)
        return true;
    return report(tr("The patch has no pixels to put in an address table."));
}

bool PaperworkExport::canExportSheet()
{
    if (m_collection->patchData().pixelCount() > 0)
        return true;
    return report(tr("The patch has no pixels to put on a wiring sheet."));
}

bool PaperworkExport::exportAddressTable(const QString &fileUrl, const QString &nameFilter)
{
    QString error;
    if (!canExportTable())
        return false;
    // Fetched once, so that the rows written and the count in the message come from the same data.
    const PatchData patch = m_collection->patchData();
    const QString path = withSuffix(localPath(fileUrl), tableSuffixes(), nameFilter);
    if (!AddressTable::write(patch, path, &error))
        return report(error);
    const QString name = QFileInfo(path).fileName();
    // Both texts go into one arg() call, so a "%1" inside a file name is not taken for a place
    // marker.
    emit exported(patch.pixelCount() == 1
                          ? tr("Exported 1 pixel to %1").arg(name)
                          : tr("Exported %1 pixels to %2")
                                    .arg(CenterData::groupedCount(patch.pixelCount()), name));
    return true;
}

bool PaperworkExport::exportWiringSheet(const QString &fileUrl, bool letter,
                                        const QString &nameFilter)
{
    if (!canExportSheet())
        return false;
    const PatchData patch = m_collection->patchData();
    const QString path = withSuffix(localPath(fileUrl), sheetSuffixes(), nameFilter);
    const WiringSheet sheet(patch, patchName());
    const QPageSize::PageSizeId size = letter ? QPageSize::Letter : QPageSize::A4;
    QString error;
    // The finished path decides the format, not the filter: "tree.SVG" is written as SVG even
    // under a PDF filter. Whatever is not SVG goes to the PDF writer.
    const bool svg
            = QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    if (!(svg ? sheet.writeSvg(path, size, &error) : sheet.writePdf(path, size, &error)))
        return report(error);
    emit exported(tr("Exported the wiring sheet to %1").arg(QFileInfo(path).fileName()));
    return true;
}

// The system print dialog is a widget: it needs the widgets application the editor runs.
bool PaperworkExport::printWiringSheet()
{
    if (!canExportSheet())
        return false;
    const PatchData patch = m_collection->patchData();
    // A widget cannot be created under a plain QGuiApplication; Qt would abort the program. The
    // test therefore comes before the dialog.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return report(tr("Printing needs the editor's own window."));
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts out in landscape; the sheet is printed with
    // whatever the printer holds after the dialog.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(patchName());
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(tr("Print Wiring Sheet"));
    // Cancelling is no failure: it returns false without a message.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!WiringSheet(patch, patchName()).print(&printer))
        return report(tr("The wiring sheet could not be printed."));
    emit exported(tr("Printed the wiring sheet of %1").arg(patchName()));
    return true;
}

// Shared by the QLC+ and the xLights export.
bool PaperworkExport::canExportPeers()
{
    if (m_collection->patchData().pixelCount() > 0)
        return true;
    return report(tr("The patch has no pixels to hand to QLC+ or xLights."));
}

bool PaperworkExport::exportQlcWorkspace(const QString &fileUrl)
{
    if (!canExportPeers())
        return false;
    const PatchData patch = m_collection->patchData();
    // With no filter and a single suffix, any other ending gets it appended: "tree.csv" becomes
    // "tree.csv.qxw".
    const QString path = withSuffix(localPath(fileUrl), {QStringLiteral("qxw")}, QString());
    QString error;
    if (!QlcWorkspace::write(patch, path, &error))
        return report(error);
    // Counted only for the message, from the same patch data the file was written from.
    const int fixtures = QlcWorkspace::fixtures(patch).size();
    const QString name = QFileInfo(path).fileName();
    emit exported(fixtures == 1 ? tr("Exported 1 fixture to the QLC+ workspace %1").arg(name)
                                : tr("Exported %1 fixtures to the QLC+ workspace %2")
                                          .arg(CenterData::groupedCount(fixtures), name));
    return true;
}

bool PaperworkExport::exportXlightsModels(const QString &folderUrl)
{
    if (!canExportPeers())
        return false;
    const PatchData patch = m_collection->patchData();
    // A folder takes no suffix, so the path skips withSuffix().
    const QString folder = localPath(folderUrl);
    QString error;
    QStringList written;
    if (!XlightsModels::write(patch, folder, &written, &error))
        return report(error);
    emit exported(written.size() == 1
                          ? tr("Exported 1 xLights model to %1").arg(QFileInfo(folder).fileName())
                          : tr("Exported %1 xLights models to %2")
                                    .arg(written.size())
                                    .arg(QFileInfo(folder).fileName()));
    return true;
}
