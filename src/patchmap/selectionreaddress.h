#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class PatchMapCollection;
class ReaddressPlan;

// Re-addressing and reversing the pixels selected on the Move page (by an outline or a row of
// the universe panel), as a controller programmer numbers a string: from a start address,
// along an order, as a pixel type. Each is one undo step, or refused with the first reason and
// nothing changed; the outcome is told in message, in the interface's language.
class SelectionReaddress : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    explicit SelectionReaddress(PatchMapCollection *collection, QObject *parent = nullptr);

    QString message() const { return m_message; }

    // What the dialog starts from: "pixels" (selected), "layers" (holding them), "z", the first
    // pixel's "universe" (as the user counts) and "channel", its "pixelType" ("RGB", "GRB",
    // "RGBW" …) and "channelsPerPixel".
    Q_INVOKABLE QVariantMap selectionInfo() const;
    // Renumbers the selection from the universe (as the user counts) and channel along the
    // order: "WIRING" (as wired now), "REVERSED", or a draw direction's name of an area track
    // ("SNAKE_LEFT_RIGHT" … "UNIFY_DOWN_UP"), as the pixel type ("RGB", "GRB", "RGBW", "WRGB",
    // "1" …). Returns whether it was done.
    Q_INVOKABLE bool readdress(int universe, int channel, const QString &pixelType,
                               const QString &order);
    // Reverses the channel order of the selected pixels within their groups.
    Q_INVOKABLE bool reverseWiring();

signals:
    void messageChanged();
    // Also for a message equal to the last one: each command is told.
    void reported(const QString &message);

private:
    bool apply(const ReaddressPlan &plan, const QString &stepText, const QString &doneText);
    void report(const QString &message);

    PatchMapCollection *m_collection;
    QString m_message;
};
