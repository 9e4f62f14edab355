#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A virtual X display of its own (Xvfb, 1600 x 1000, no window manager) for a test that does
// not run on one itself, such as one beside a private lighting daemon: the built editor is
// started on it, driven with xdotool and read back with import.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();

    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // The first of Xvfb, xdotool and import that is not installed; empty when all are.
    static QString missingTool();
    // Starts the server once, on a display number of its own choice; true while it runs.
    bool start();
    // This process's environment with the display set, for the tools and the editor.
    QProcessEnvironment environment() const;

    // Runs a program on the display; true when it ends well within 10 s.
    bool run(const QString &program, const QStringList &arguments,
             QByteArray *output = nullptr) const;
    void moveTo(int x, int y) const;
    void click(int x, int y) const;
    QImage screen() const;

private:
    QProcess m_server;
    QByteArray m_name;
    QTemporaryDir m_shots;
};
