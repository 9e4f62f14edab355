#pragma once

#include "app/paperworkexport.h"
#include "app/recentfiles.h"
#include "app/unsavedworkguard.h"
#include "output/dmxoutput.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/selectionreaddress.h"
#include "patchmap/universepanelmodel.h"

#include <QQuickItem>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <vector>

class Autosave;

// The one object through which the UI reaches the patch and the file commands; it also
// switches the interface language and opens the maker's web sites.
class CenterData : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(PatchMapCollection *patchMapCollection READ patchMapCollection CONSTANT)
    Q_PROPERTY(UniversePanelModel *universePanelModel READ universePanelModel CONSTANT)
    Q_PROPERTY(PaperworkExport *paperwork READ paperwork CONSTANT)
    Q_PROPERTY(DmxOutput *output READ output CONSTANT)
    Q_PROPERTY(RecentFiles *recentFiles READ recentFiles CONSTANT)
    Q_PROPERTY(UnsavedWorkGuard *unsavedWork READ unsavedWork CONSTANT)
    Q_PROPERTY(QString webAddress READ webAddress CONSTANT)
    Q_PROPERTY(QString mailAddress READ mailAddress CONSTANT)
    Q_PROPERTY(QString companyNameChinese READ companyNameChinese CONSTANT)
    Q_PROPERTY(PatchHistory *history READ history CONSTANT)
    Q_PROPERTY(bool modified READ isModified NOTIFY modifiedChanged)
    Q_PROPERTY(QString documentName READ documentName NOTIFY documentChanged)
    Q_PROPERTY(QString documentUrl READ documentUrl NOTIFY documentChanged)
    Q_PROPERTY(bool recoveryAvailable READ recoveryAvailable NOTIFY recoveryAvailableChanged)
    Q_PROPERTY(QString lastFileMessage READ lastFileMessage NOTIFY lastFileMessageChanged)
    Q_PROPERTY(QString lang READ currentLang NOTIFY langChanged)
    Q_PROPERTY(SelectionReaddress *readdress READ readdress CONSTANT)
    // 0 or 1: where the universes the user reads are counted from (remembered).
    Q_PROPERTY(int universeBase READ universeBase WRITE setUniverseBase NOTIFY universeBaseChanged)
public:
    explicit CenterData(QQuickItem *parent = nullptr);
    ~CenterData() override;

    PatchMapCollection *patchMapCollection() { return &m_collection; }
    UniversePanelModel *universePanelModel() { return &m_universePanel; }
    PaperworkExport *paperwork() { return &m_paperwork; }
    DmxOutput *output() { return &m_output; }
    // The patches opened and saved last; a recovered patch, which has no file, is not among them.
    RecentFiles *recentFiles() { return &m_recentFiles; }
    // New, Open and closing the window wait here on the unsaved-changes question.
    UnsavedWorkGuard *unsavedWork() { return m_unsavedWork; }
    SelectionReaddress *readdress() { return &m_readdress; }
    int universeBase() const;
    // Every label, panel and sheet counts universes from the base at once; the output's
    // universe offset follows while it matched the old base, so that what the user reads is
    // what the controller receives.
    void setUniverseBase(int base);
    // The remembered base, as the command line reads it too.
    static int storedUniverseBase();
    // "U7", counted as the user chose.
    Q_INVOKABLE QString universeText(int universe) const;
    QString webAddress() const;
    QString mailAddress() const;
    QString companyNameChinese() const;

    Q_INVOKABLE void setLang(const QString &lang);
    // Kept as named, with its spelling: the documents call the site openers by these names.
    Q_INVOKABLE void redirectToTavrelSiteCom();
    Q_INVOKABLE void redirectToTavrelSiteCn();

    // The language that setLang installed last: "cn" or anything else for English.
    QString currentLang() const { return m_lang; }

    PatchHistory *history() { return m_collection.history(); }
    // Unsaved changes: edits since the last save or open, or a recovered patch not yet saved.
    bool isModified() const;
    // The file name of the open patch, or "Untitled" for one never saved.
    QString documentName() const;
    // The file the patch was opened from or last saved to, as a URL; empty when none.
    QString documentUrl() const;

    // One sentence on the outcome of the last file command (new, open, save, export and the
    // paperwork), success or failure; empty before the first.
    QString lastFileMessage() const { return m_lastFileMessage; }
    // A pixel count as the messages show it, in groups of three digits: "1 356".
    static QString groupedCount(qint64 count);

    // True when the patch has pixels to export; otherwise says so (a fileError) and returns
    // false. Asked before the file dialog opens and again on export.
    Q_INVOKABLE bool canExportPixels();
    // The first patch file (.zorpatch) among files dropped on the window, as a URL. When there
    // is none, says so (a fileError) and returns an empty text.
    Q_INVOKABLE QString patchFileAmong(const QStringList &fileUrls);
    // True when the recent file is there to open; otherwise says so (a fileError) and shows it
    // as missing in the list. Asked before the unsaved-changes question, which would be asked
    // in vain.
    Q_INVOKABLE bool canOpenRecentFile(const QString &fileUrl);

    // A patch left behind by an editor that did not exit cleanly.
    bool recoveryAvailable() const { return m_recoveryAvailable; }
    // Loads it as an unsaved patch; false (and a fileError) when it cannot be read.
    Q_INVOKABLE bool recoverAutosave();
    Q_INVOKABLE void discardAutosave();
    // The window closes with the user's consent: no autosave is kept.
    Q_INVOKABLE void noteCleanExit();
    // Writes the autosave file now when there are unsaved changes since the last one.
    Q_INVOKABLE bool autosaveNow();
    QString autosavePath() const;

public slots:
    void slotNewPatchFile();
    void slotOpenPatchFile(const QString &fileUrl);
    void slotSavePatchFile(const QString &fileUrl);
    void slotExportPixelsFile(const QString &fileUrl);

signals:
    void modifiedChanged();
    void documentChanged();
    void recoveryAvailableChanged();
    void lastFileMessageChanged();
    // After the texts were translated anew: for texts that Qt builds once, such as dialog buttons.
    void langChanged();
    void universeBaseChanged();
    // A file command failed; the window shows the texts in a dialog.
    void fileError(const QString &title, const QString &message);
    void patchSaved();
    // The autosave file was written; it now holds the patch as it stands.
    void autosaved();
    // Autosave is off or has started failing: said once when autosave is off from the start
    // (a folder that cannot be written), and once each time writing starts to fail.
    void autosaveProblem(const QString &title, const QString &message);

private:
    void setDocument(const QString &path);
    // The patch is now the one in that file, opened or saved: clean, no longer recovered, and
    // first among the recent files.
    void matchFile(const QString &path);
    void setRecovered(bool recovered);
    void reportError(const QString &title, const QString &path, const QString &reason);
    void setLastFileMessage(const QString &message);
    void onQuit();
    // The dialogs hand over file URLs as text.
    static QString localPath(const QString &fileUrl);
    // The path with the suffix appended when the name typed lacks it.
    static QString withSuffix(const QString &path, const QString &suffix);

    PatchMapCollection m_collection;
    UniversePanelModel m_universePanel {&m_collection};
    PaperworkExport m_paperwork {&m_collection};
    DmxOutput m_output;
    SelectionReaddress m_readdress {&m_collection};
    RecentFiles m_recentFiles;
    UnsavedWorkGuard *m_unsavedWork; // a child, made once the signals it follows exist
    QTranslator m_cnTranslator;
    QTranslator m_plainTranslator;
    // Qt's own Chinese texts (dialog buttons, file dialogs), installed beside the editor's.
    std::vector<std::unique_ptr<QTranslator>> m_qtCnTranslators;
    QString m_lang;
    QString m_documentPath;
    QString m_lastFileMessage;
    bool m_recovered = false; // a recovered patch counts as unsaved until saved
    bool m_recoveryAvailable = false;
    bool m_cleanExit = false;
    bool m_lastModified = false;
    quint64 m_revision = 0; // counts the patch's edits
    quint64 m_autosavedRevision = 0;
    bool m_autosaveFailing = false;
    std::unique_ptr<Autosave> m_autosave;
    QTimer m_autosaveTimer;
};
