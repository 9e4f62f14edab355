#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class PatchMapCollection;

// The tool bar's paperwork: the address table (CSV or JSON by the file's type), the wiring
// sheet (PDF or SVG by the file's type) and printing the sheet through the system dialog, all
// from the open patch. A failure is reported through failed(), a success through exported(), each
// with a sentence for the user.
class PaperworkExport : public QObject
{
    Q_OBJECT
public:
    explicit PaperworkExport(PatchMapCollection *collection, QObject *parent = nullptr);

    // The patch file's name as the sheets show it; "Untitled" until the patch has one.
    void setPatchPath(const QString &path);
    QString patchName() const;

    // True when the patch has pixels for the table, or for the sheet; otherwise says so
    // through failed() and returns false. Asked before a file is chosen and again on export.
    Q_INVOKABLE bool canExportTable();
    Q_INVOKABLE bool canExportSheet();

    // nameFilter: the file dialog's chosen filter, such as "CSV Table (*.csv)". A name typed
    // without one of the kind's suffixes gets the filter's (or the kind's first) appended.
    Q_INVOKABLE bool exportAddressTable(const QString &fileUrl, const QString &nameFilter = {});
    // letter: US Letter instead of A4.
    Q_INVOKABLE bool exportWiringSheet(const QString &fileUrl, bool letter = false,
                                       const QString &nameFilter = {});
    Q_INVOKABLE bool printWiringSheet();
    // For the lighting desk and the sequencer: a QLC+ workspace (a name without ".qxw" gets
    // it), and xLights models, a file per layer and universe, into a chosen folder.
    Q_INVOKABLE bool canExportPeers();
    Q_INVOKABLE bool exportQlcWorkspace(const QString &fileUrl);
    Q_INVOKABLE bool exportXlightsModels(const QString &folderUrl);

    // The suffixes a file of each kind is written under, the default first.
    static const QStringList &tableSuffixes();
    static const QStringList &sheetSuffixes();
    // The path as written: kept when its suffix is one of suffixes (in any case), otherwise
    // with the suffix of nameFilter, or the first of suffixes, appended.
    static QString withSuffix(const QString &path, const QStringList &suffixes,
                              const QString &nameFilter);

signals:
    void failed(const QString &message);
    // A file was written or the sheet printed: one sentence saying what and where.
    void exported(const QString &message);

private:
    bool report(const QString &message);

    PatchMapCollection *m_collection;
    QString m_patchPath;
};
