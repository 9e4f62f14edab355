/*
 * Chooses between the command line and the editor's window before any Qt application object
 * exists, since each path sets up its own. On Windows a second entry point prepares the arguments
 * and joins the same route.
 */
#include "app/commandline.h"
#include "app/editorstartup.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>
#endif

int main(int argc, char **argv)
{
    if (CommandLine::isRequested(argc, argv))
        return CommandLine::run(argc, argv);
    return runEditor(argc, argv, mainDocumentUrl());
}

#ifdef Q_OS_WIN
// GUI-subsystem entry: the wide command line becomes arguments in the local ANSI code page.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int count = 0;
    LPWSTR *wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wideArguments)
        return -1;
    std::vector<std::string> arguments;
    arguments.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_ACP, 0, wideArguments[i], -1, nullptr, 0, nullptr,
                                             nullptr);
        // The size counts the terminating null, so "-h" gives 3 and a string of 2. A failed
        // conversion gives 0 and an empty argument, which keeps the count right.
        std::string argument(size > 0 ? size - 1 : 0, '\0');
        if (size > 0)
            WideCharToMultiByte(CP_ACP, 0, wideArguments[i], -1, argument.data(), size, nullptr,
                                nullptr);
        arguments.push_back(std::move(argument));
    }
    LocalFree(wideArguments);
    // The pointers lead into the strings, which must not move or change from here on.
    std::vector<char *> argv;
    for (auto &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return main(count, argv.data());
}
#endif
