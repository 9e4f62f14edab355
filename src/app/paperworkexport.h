#pragma once

#include <QObject>
#include <QString>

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

    Q_INVOKABLE bool exportAddressTable(const QString &fileUrl);
    // letter: US Letter instead of A4.
    Q_INVOKABLE bool exportWiringSheet(const QString &fileUrl, bool letter = false);
    Q_INVOKABLE bool printWiringSheet();

signals:
    void failed(const QString &message);
    // A file was written or the sheet printed: one sentence saying what and where.
    void exported(const QString &message);

private:
    bool report(const QString &message);

    PatchMapCollection *m_collection;
    QString m_patchPath;
};
