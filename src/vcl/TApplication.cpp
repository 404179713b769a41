// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"

#include "FailedStart.h"
#include "LoopEnd.h"
#include "RunningMark.h"
#include "StartupReport.h"
#include "TerminationSignals.h"

#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace {

// The platform asked for where the environment names none; empty where the toolkit chooses.
constexpr std::string_view DefaultPlatform{VCL_DEFAULT_PLATFORM};

// One message of the toolkit's, kept with all that its handler is told of it.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;

    void PassOn(QtMessageHandler handler) const
    {
        const auto named = [](const QByteArray &name) {
            return name.isNull() ? nullptr : name.constData();
        };
        handler(type, QMessageLogContext(named(file), line, named(function), named(category)),
                text);
    }
};

// While the toolkit starts, what it says is held back and read for the cause of a failure: Qt
// ends a program whose platform cannot start with a fatal message after a stack of others, and
// the player is owed one plain line that names the cause, and a plain failure. A start that
// succeeds passes on all that was held, once, as it was said. What libraries beneath the toolkit
// print themselves is theirs, and stays.
struct StartupMessages
{
    QString title;
    StartupReport report;
    QList<HeldMessage> held = {};
};

// Qt's message handler is the whole process's, and it is called from any thread: the messages
// of a start are reached only through here, under this lock, and only while the toolkit starts.
struct
{
    std::mutex lock;
    StartupMessages *messages = nullptr;
    QtMessageHandler passOn = nullptr;
} startup;

// Whether the toolkit ends the program once this message has been handled, as the environment
// may ask of warnings and critical messages: then nothing may stay held.
bool EndsTheProgram(QtMsgType type)
{
    return type == QtFatalMsg ||
           (type == QtWarningMsg && !qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS")) ||
           (type == QtCriticalMsg && !qEnvironmentVariableIsEmpty("QT_FATAL_CRITICALS"));
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::unique_lock guard(startup.lock);
    StartupMessages *messages = startup.messages;
    const QtMessageHandler passOn = startup.passOn;
    if (!messages) {
        // Said as the start ended, on another thread.
        guard.unlock();
        passOn(type, context, text);
        return;
    }
    messages->report.Heard(context.category, text);
    messages->held.append(
        {type, context.category, context.file, context.function, context.line, text});
    if (type == QtFatalMsg)
        if (const QString line = messages->report.Failure(); !line.isEmpty()) {
            // The box runs a loop of its own on this thread, in which the toolkit may say more:
            // that goes straight on, past what is held, rather than wait on this lock for ever.
            // What the box needs is taken first: once the lock is let go, the start's messages
            // may end with the start, on another thread.
            const QString title = messages->title;
            startup.messages = nullptr;
            guard.unlock();
            TellFailedStart(title, line);
        }
    if (EndsTheProgram(type)) {
        for (const HeldMessage &message : std::exchange(messages->held, {}))
            message.PassOn(passOn);
    }
}

} // namespace

TApplication::TApplication(const char *programFile, const TProgramResources &resources)
    : programName(programFile ? programFile : ""),
      title(TitleFromFileName(QString::fromLocal8Bit(programName))), resources(resources)
{
    // Before anything that can fail: a start that fails, its box still up, runs too.
    if (!resources.RunningMark.isEmpty())
        HoldRunningMark(resources.RunningMark);
    argv[0] = programName.data();
    // Windows draws the text of classic programs with GDI, in whose whole pixels the layouts
    // were drawn; the toolkit's default there, DirectWrite, measures the same faces otherwise,
    // and under Wine a quarter smaller. Asked only where no platform was chosen.
    if constexpr (!DefaultPlatform.empty())
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            platform = QByteArray(DefaultPlatform.data(), qsizetype(DefaultPlatform.size()));
            argv[argc++] = platformOption.data();
            argv[argc++] = platform.data();
        }
}

void TApplication::Initialize()
{
    StartupMessages messages{.title = title, .report = StartupReport(resources, title)};
    {
        const std::lock_guard guard(startup.lock);
        startup.messages = &messages;
        startup.passOn = qInstallMessageHandler(HoldStartupMessage);
    }
    // Qt is handed the program's name and its platform alone, so that no option of its own can
    // change what the program does or make it read a file.
    application = std::make_unique<QApplication>(argc, argv);
    // A platform may start with no screen at all (a frame buffer that is not there), and no
    // window could be shown on it.
    if (!QGuiApplication::primaryScreen())
        if (const QString line = messages.report.NoScreen(QGuiApplication::platformName());
            !line.isEmpty())
            TellFailedStart(title, line);
    // The handler goes before what it holds: one called meanwhile finds nothing held and passes
    // its message on at once.
    qInstallMessageHandler(startup.passOn);
    QList<HeldMessage> held;
    {
        const std::lock_guard guard(startup.lock);
        held = std::exchange(messages.held, {});
        startup.messages = nullptr;
    }
    for (const HeldMessage &message : held)
        message.PassOn(startup.passOn);
    QCoreApplication::setApplicationName(title);
    QGuiApplication::setDesktopFileName(resources.DesktopFileName);
    // The program's main icon stands for every window.
    if (resources.MainIcon)
        QApplication::setWindowIcon(QPixmap::fromImage(resources.MainIcon->ToQImage()));
    new TerminationSignals(application.get());
    InstallToolkitTranslations(*application, resources.Language);
    // The faces that the build puts among the layer's resources, where the system has none that
    // the layouts were drawn with, as a browser has not.
    for (const QFileInfo &face : QDir(QStringLiteral(":/vcl/faces")).entryInfoList(QDir::Files))
        QFontDatabase::addApplicationFont(face.filePath());
}

void TApplication::InstallToolkitTranslations(QCoreApplication &application,
                                              QLocale::Language language)
{
    if (language == QLocale::AnyLanguage)
        return;
    // Where the toolkit is part of the program, as on Windows and in the browser, its texts are
    // among the program's resources, looked in first: in the browser every name tried in the
    // toolkit's folder, which holds nothing there, costs a walk of the emulated file system.
    auto *translator = new QTranslator(&application);
    for (const QString &folder :
         {QStringLiteral(":/qt/translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)})
        if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                             folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    delete translator;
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
    QObject::connect(mainForm, &TForm::Closed, application.get(), &EndMessageLoop,
                     Qt::QueuedConnection);
    // In its own size and place, as designed: a platform may show a main window full screen
    // unless told otherwise, as the browser's does.
    mainForm->showNormal();
    const int status = QApplication::exec();
    if (resources.EndWithoutTeardown) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

QString TApplication::TitleFromFileName(const QString &programFile)
{
    const qsizetype folder =
        qMax(programFile.lastIndexOf(QLatin1Char('/')), programFile.lastIndexOf(QLatin1Char('\\')));
    QString name = programFile.mid(folder + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}
