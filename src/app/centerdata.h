#pragma once

#include "app/paperworkexport.h"
#include "output/dmxoutput.h"
#include "patchmap/patchmapcollection.h"

#include <QQuickItem>
#include <QTranslator>

#include <memory>
#include <vector>

// The one object through which the UI reaches the patch and the file commands; it also
// switches the interface language and opens the maker's web sites.
class CenterData : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(PatchMapCollection *patchMapCollection READ patchMapCollection CONSTANT)
    Q_PROPERTY(PaperworkExport *paperwork READ paperwork CONSTANT)
    Q_PROPERTY(DmxOutput *output READ output CONSTANT)
    Q_PROPERTY(QString webAddress READ webAddress CONSTANT)
    Q_PROPERTY(QString mailAddress READ mailAddress CONSTANT)
    Q_PROPERTY(QString companyNameChinese READ companyNameChinese CONSTANT)
public:
    explicit CenterData(QQuickItem *parent = nullptr);
    ~CenterData() override;

    PatchMapCollection *patchMapCollection() { return &m_collection; }
    PaperworkExport *paperwork() { return &m_paperwork; }
    DmxOutput *output() { return &m_output; }
    QString webAddress() const;
    QString mailAddress() const;
    QString companyNameChinese() const;

    Q_INVOKABLE void setLang(const QString &lang);
    Q_INVOKABLE void redirectToTavrelSiteCom();
    Q_INVOKABLE void redirectToTavrelSiteCn();

    // The language that setLang installed last: "cn" or anything else for English.
    QString currentLang() const { return m_lang; }

public slots:
    void slotNewPatchFile();
    void slotOpenPatchFile(const QString &fileUrl);
    void slotSavePatchFile(const QString &fileUrl);
    void slotExportPixelsFile(const QString &fileUrl);

private:
    // The dialogs hand over file URLs as text.
    static QString localPath(const QString &fileUrl);
    // The path with the suffix appended when the name typed lacks it.
    static QString withSuffix(const QString &path, const QString &suffix);

    PatchMapCollection m_collection;
    PaperworkExport m_paperwork {&m_collection};
    DmxOutput m_output;
    QTranslator m_cnTranslator;
    QTranslator m_plainTranslator;
    // Qt's own Chinese texts (dialog buttons, file dialogs), installed beside the editor's.
    std::vector<std::unique_ptr<QTranslator>> m_qtCnTranslators;
    QString m_lang;
};
