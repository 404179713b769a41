// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"

#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// While the toolkit starts it is told to hold back what it prints. Qt ends a program whose
// platform cannot start with a fatal message after a stack of others; the player is owed one
// plain line that names the cause, and a plain failure. Qt's message handler is one for the
// whole process, so what it holds lives here, and only while the toolkit starts.
struct StartupMessages
{
    QString title;
    QString noDisplay;
    QString platformFailed;
    QtMessageHandler previous = nullptr;
    QList<std::pair<QtMsgType, QString>> held;
    // The platform plugin got as far as its display and was refused there.
    bool displayRefused = false;
    // The platform that Qt tried, as its plugin loader names it.
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
};
StartupMessages *startup = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QLatin1StringView category(context.category ? context.category : "");
    // The X11 plugin says it could not connect in its own category, the Wayland plugin in
    // words of its own; the plugin loader names the platform it could not find or load.
    if (category == QLatin1StringView("qt.qpa.xcb") ||
        text.startsWith(QLatin1StringView("Failed to create wl_display")))
        startup->displayRefused = true;
    if (category == QLatin1StringView("qt.qpa.plugin") && text.count(QLatin1Char('"')) >= 2)
        startup->platform = text.section(QLatin1Char('"'), 1, 1);
    if (type == QtFatalMsg) {
        const QString line = startup->displayRefused ? startup->noDisplay
                             : startup->platformFailed.isEmpty()
                                 ? QString()
                                 : startup->platformFailed.arg(startup->title, startup->platform);
        std::fprintf(stderr, "%s\n", qPrintable(line.isEmpty() ? text : line));
        std::fflush(stderr);
        _exit(EXIT_FAILURE);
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
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString noDisplay =
        resources.NoDisplay.isEmpty()
            ? QString()
            : resources.NoDisplay.arg(title, display.isEmpty()
                                                 ? resources.DisplayUnset
                                                 : QStringLiteral("DISPLAY=") + display);
    StartupMessages messages{.title = title,
                             .noDisplay = noDisplay,
                             .platformFailed = resources.PlatformFailed,
                             .previous = qInstallMessageHandler(HoldStartupMessage),
                             .held = {}};
    startup = &messages;
    // Qt is handed the program's name alone, so that no option of its own can change what
    // the program does or make it read a file.
    application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(messages.previous);
    startup = nullptr;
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
