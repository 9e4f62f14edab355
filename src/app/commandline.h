#pragma once

#include <QString>
#include <QStringList>

// The editor's work without a window: checking, describing and converting patch files for
// build servers and controller programmers' scripts. Runs on a core application, so it needs
// no display.
class CommandLine
{
public:
    enum ExitCode { Success = 0, CheckFailed = 1, UsageError = 2 };

    // Whether the arguments ask for the command line rather than the editor's window: any
    // argument of the double-dash form, or -h, -v or -?. Qt's own single-dash window options
    // (-platform, -style, ...) still start the window.
    static bool isRequested(int argc, char **argv);

    static int run(int argc, char **argv);

    // The patch file a start of the window is given (ZorPatch3D FILE, as a file manager starts
    // it): the first argument after the program's that is no option, made absolute against the
    // working folder; empty when there is none. Qt's own window options are gone from the
    // arguments by then.
    static QString editorFile(const QStringList &arguments);
};
