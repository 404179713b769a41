#include "TApplication.h"

#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/signalfd.h>
#include <unistd.h>

// An XPM image that the program's resources may link in; a program without one has no icon.
extern const char *const *const MAINICON __attribute__((weak));

namespace {

// While the toolkit starts it is told to hold back what it prints. Qt ends a program that
// cannot reach a display with a fatal message after a stack of others; the player is owed one
// plain line and a plain failure instead. Qt's message handler is one for the whole process,
// so what it holds lives here, and only while the toolkit starts.
struct StartupMessages
{
    QByteArray title;
    QtMessageHandler previous = nullptr;
    QList<std::pair<QtMsgType, QString>> held;
};
StartupMessages *startup = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "%s: nessuno schermo raggiungibile (%s)\n", startup->title.constData(),
                     display.isEmpty() ? "DISPLAY non impostato"
                                       : ("DISPLAY=" + display).constData());
        std::fflush(stderr);
        _exit(EXIT_FAILURE);
    }
    startup->held.append({type, qFormatLogMessage(type, context, text)});
}

} // namespace

TApplication::TApplication(const char *programFile)
    : programName(programFile ? programFile : ""),
      title(TitleFromFileName(QString::fromLocal8Bit(programName)))
{
    argv[0] = programName.data();
}

void TApplication::Initialize()
{
    BlockTerminationSignals();
    StartupMessages messages{title.toLocal8Bit(), qInstallMessageHandler(HoldStartupMessage), {}};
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
    // Lets docks match the windows with the program's entry in the desktop's menus.
    QGuiApplication::setDesktopFileName(QStringLiteral(DESKTOP_FILE_NAME));
    // The program's main icon, where its resources carry one, stands for every window.
    if (&MAINICON != nullptr)
        QApplication::setWindowIcon(QPixmap(MAINICON));
    QuitOnTerminationSignals();
    InstallToolkitTranslations(*application);
}

void TApplication::InstallToolkitTranslations(QCoreApplication &application)
{
    // The program speaks Italian whatever the desktop's language, and so do the toolkit's own
    // texts that a player can meet, such as the context menu of a text.
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// The signals that end a program politely are taken as events of the message loop, so that
// the program ends the way closing its window ends it, also while the message box is open.
// They are blocked before the toolkit starts its threads, which inherit the mask.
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
            QCoreApplication::quit();
    });
}

int TApplication::Run()
{
    if (forms.empty())
        return 0;
    forms.front()->show();
    return QApplication::exec();
}

QString TApplication::TitleFromFileName(const QString &programFile)
{
    QString name = programFile.mid(programFile.lastIndexOf(QLatin1Char('/')) + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}
