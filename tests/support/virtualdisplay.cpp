/*
 * Keeps one Xvfb server as a child process and runs each tool as a short process of its own
 * against it. start() learns the display's name, and environment() hands it to whatever run()
 * launches, so start() must have succeeded before the pointer is moved or the screen is read.
 */
#include "support/virtualdisplay.h"

#include <QStandardPaths>

VirtualDisplay::~VirtualDisplay()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Asks first, so that the server can clean up after itself, and kills it only after 5 s.
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(2000);
}

QString VirtualDisplay::missingTool()
{
    for (const char *tool : {"Xvfb", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    }
    return QString();
}

bool VirtualDisplay::start()
{
    if (m_server.state() == QProcess::Running)
        return true;
    // Xvfb tells the display number it chose on the descriptor given.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000))
        return false;
    QByteArray number;
    // Reads until the newline, since the digits may come in pieces; gives up after 100 waits of at
    // most 100 ms, about 10 s.
    for (int waited = 0; waited < 100 && !number.contains('\n'); ++waited) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return false;
    // "99\n" becomes ":99".
    m_name = ':' + number.trimmed();
    return true;
}

QProcessEnvironment VirtualDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_name));
    return environment;
}

bool VirtualDisplay::run(const QString &program, const QStringList &arguments,
                         QByteArray *output) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    // A program that crashes, returns another code than 0 or runs past 10 s counts as failed; its
    // output is still handed over.
    const bool done = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    if (output)
        *output = process.readAllStandardOutput();
    return done;
}

void VirtualDisplay::moveTo(int x, int y) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
}

void VirtualDisplay::click(int x, int y) const
{
    // The click lands wherever the pointer is, and run() returns only once the move's process has
    // ended or its wait is over.
    moveTo(x, y);
    run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

QImage VirtualDisplay::screen() const
{
    const QString path = m_shots.filePath(QStringLiteral("screen.png"));
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    return QImage(path);
}
