// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"

#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// While the toolkit starts it is told to hold back what it prints, and what libraries beneath it
// write straight to the standard error (the Wayland client library does) is kept aside. Qt ends
// a program whose platform cannot start with a fatal message after a stack of others; the player
// is owed one plain line that names the cause, and a plain failure. A start that succeeds passes
// on all that was held. Qt's message handler and the standard error are the whole process's, so
// what they hold lives here, and only while the toolkit starts.
struct StartupMessages
{
    const TProgramResources &resources;
    QString title;
    QtMessageHandler previous = nullptr;
    // Where the standard error went before the toolkit started, and where it goes meanwhile.
    int standardError = -1;
    int aside = -1;
    QList<std::pair<QtMsgType, QString>> held = {};
    // The displays that a platform plugin got as far as and was refused at, named as the player
    // would name them.
    QStringList refused = {};
    // The platform that Qt tried, as its plugin loader names it.
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");

    // Says the one line on the standard error the program was started with, and ends.
    [[noreturn]] void Fail(const QString &line) const
    {
        const QByteArray text = line.toLocal8Bit() + '\n';
        [[maybe_unused]] const ssize_t written =
            write(standardError >= 0 ? standardError : STDERR_FILENO, text.data(), text.size());
        _exit(EXIT_FAILURE);
    }
    QString PlatformFailed() const
    {
        return resources.PlatformFailed.isEmpty() ? QString()
                                                  : resources.PlatformFailed.arg(title, platform);
    }
};
StartupMessages *startup = nullptr;

QString DisplayNamed(const char *variable, const QString &unset)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? unset : QLatin1StringView(variable) + QLatin1Char('=') + value;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QLatin1StringView category(context.category ? context.category : "");
    // Each plugin says in words of its own that its display refused it; the plugin loader names
    // the platform it could not find or load.
    if (category == QLatin1StringView("qt.qpa.xcb") &&
        text.startsWith(QLatin1StringView("could not connect to display")))
        startup->refused.append(DisplayNamed("DISPLAY", startup->resources.DisplayUnset));
    if (text.startsWith(QLatin1StringView("Failed to create wl_display")))
        startup->refused.append(
            DisplayNamed("WAYLAND_DISPLAY", QStringLiteral("WAYLAND_DISPLAY=wayland-0")));
    if (category == QLatin1StringView("qt.qpa.plugin") && text.count(QLatin1Char('"')) >= 2)
        startup->platform = text.section(QLatin1Char('"'), 1, 1);
    if (type == QtFatalMsg) {
        QString line = startup->PlatformFailed();
        if (!startup->refused.isEmpty() && !startup->resources.NoDisplay.isEmpty())
            line = startup->resources.NoDisplay.arg(startup->title,
                                                    startup->refused.join(QLatin1StringView(", ")));
        startup->Fail(line.isEmpty() ? text : line);
    }
    startup->held.append({type, qFormatLogMessage(type, context, text)});
}

} // namespace

TApplication::TApplication(const char *programFile, const TProgramResources &resources)
    : programName(programFile ? programFile : ""),
      title(TitleFromFileName(QString::fromLocal8Bit(programName))), resources(resources)
{
    argv[0] = programName.data();
}

void TApplication::Initialize()
{
    BlockTerminationSignals();
    StartupMessages messages{.resources = resources, .title = title};
    messages.previous = qInstallMessageHandler(HoldStartupMessage);
    std::fflush(stderr);
    messages.aside = memfd_create("startup messages", MFD_CLOEXEC);
    if (messages.aside >= 0) {
        messages.standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        dup2(messages.aside, STDERR_FILENO);
    }
    startup = &messages;
    // Qt is handed the program's name alone, so that no option of its own can change what
    // the program does or make it read a file.
    application = std::make_unique<QApplication>(argc, argv);
    // A platform may start with no screen at all (a frame buffer that is not there), and no
    // window could be shown on it.
    if (!QGuiApplication::primaryScreen() && !resources.NoScreen.isEmpty())
        messages.Fail(resources.NoScreen.arg(title, QGuiApplication::platformName()));
    startup = nullptr;
    qInstallMessageHandler(messages.previous);
    if (messages.aside >= 0) {
        std::fflush(stderr);
        dup2(messages.standardError, STDERR_FILENO);
        close(messages.standardError);
        char buffer[4096];
        ssize_t length;
        lseek(messages.aside, 0, SEEK_SET);
        while ((length = read(messages.aside, buffer, sizeof buffer)) > 0)
            if (write(STDERR_FILENO, buffer, size_t(length)) != length)
                break;
        close(messages.aside);
    }
    for (const auto &[type, text] : messages.held) {
        if (messages.previous)
            messages.previous(type, {}, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    QCoreApplication::setApplicationName(title);
    QGuiApplication::setDesktopFileName(resources.DesktopFileName);
    // The program's main icon stands for every window.
    if (resources.MainIcon)
        QApplication::setWindowIcon(QPixmap(resources.MainIcon));
    QuitOnTerminationSignals();
    InstallToolkitTranslations(*application, resources.Language);
}

void TApplication::InstallToolkitTranslations(QCoreApplication &application,
                                              QLocale::Language language)
{
    if (language == QLocale::AnyLanguage)
        return;
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// The signals that end a program politely are taken as events of the message loop, which they
// leave with success, also while the message box is open. The windows are not closed one by one
// first, as a close would: the program ends with them. The signals are blocked before the toolkit
// starts its threads, which inherit the mask.
void TApplication::BlockTerminationSignals()
{
    sigemptyset(&terminating);
    sigaddset(&terminating, SIGTERM);
    sigaddset(&terminating, SIGINT);
    sigaddset(&terminating, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &terminating, nullptr) != 0)
        sigemptyset(&terminating);
}

void TApplication::QuitOnTerminationSignals()
{
    const int descriptor = signalfd(-1, &terminating, SFD_CLOEXEC | SFD_NONBLOCK);
    if (descriptor < 0)
        return;
    auto *notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, application.get());
    QObject::connect(notifier, &QSocketNotifier::activated, [descriptor] {
        signalfd_siginfo info;
        while (read(descriptor, &info, sizeof info) == sizeof info)
            QCoreApplication::exit(EXIT_SUCCESS);
    });
}

int TApplication::Run()
{
    if (forms.empty())
        return 0;
    TForm *mainForm = forms.front().get();
    // Closing the main window ends the program, whatever other windows are open. The loop is
    // left once the close has gone through: leaving it closes every window still shown, and
    // the main window, still closing, would refuse.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(mainForm, &TForm::Closed, application.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    mainForm->show();
    const int status = QApplication::exec();
    if (resources.EndWithoutTeardown) {
        std::fflush(nullptr);
        _exit(status);
    }
    return status;
}

QString TApplication::TitleFromFileName(const QString &programFile)
{
    QString name = programFile.mid(programFile.lastIndexOf(QLatin1Char('/')) + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}
