// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupReport.h"
#include "TApplication.h"
#include "TMemo.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Holds copies of what a handler is given: the context and its category pointer belong to the
// call, so the category is kept as a QByteArray that outlasts it.
struct Message
{
    QtMsgType type;
    QByteArray category;
    QString text;
    bool operator==(const Message &) const = default;
};
// What Qt says, each message with its category.
using Said = QList<std::pair<QByteArray, QString>>;

// What reached the handler that was in place before the application object was made.
QList<Message> passedOn;
// Only appends, so passedOn keeps the order in which messages came. It is never emptied here: a
// test that counts must clear it first.
void Record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    passedOn.append({type, context.category, text});
}

// The places are numbered: %1 is the program's name, %2 the display or the platform, %3 the
// libraries wanted. PlatformNeeds filled with Prova, xcb and "xcb-cursor0 or libxcb-cursor0"
// gives: Prova: platform "xcb" needs xcb-cursor0 or libxcb-cursor0.
const TProgramResources Lines{
    .MainIcon = nullptr,
    .DesktopFileName = {},
    .Language = QLocale::AnyLanguage,
    .NoDisplay = "%1: no display (%2)",
    .DisplayUnset = "DISPLAY unset",
    .PlatformFailed = "%1: platform \"%2\" failed",
    .PlatformNeeds = "%1: platform \"%2\" needs %3",
    .NoScreen = "%1: no screen on \"%2\"",
    .RunningMark = {},
    .EndWithoutTeardown = false,
};

} // namespace

// Runs without an application object of the test's own, because Qt allows one at a time and three
// tests make theirs. Each of those keeps it in a local scope, so it is gone before the next test
// makes another. The title and failure tests work on plain strings and need none.
class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    // The folder goes first, then everything from the first dot, and then the letters after the
    // first are lowered. The first letter keeps its case, so QUADRATO.EXE gives Quadrato while
    // quadrato stays as it is.
    void titleComesFromTheProgramFileName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/Quadrato"
                                   << "Quadrato";
        QTest::newRow("shouted with extension") << "C:/GIOCHI/QUADRATO.EXE"
                                                << "Quadrato";
        QTest::newRow("a Windows path") << "C:\\Giochi\\QUADRATO.EXE"
                                        << "Quadrato";
        // The last slash of either kind ends the folder. Cut at the backslash alone,
        // Giochi.v2/Magic.exe would remain, and its first dot would leave Giochi.
        QTest::newRow("both slashes") << "C:\\Giochi.v2/Magic.exe"
                                      << "Magic";
        QTest::newRow("relative, lower case") << "./quadrato"
                                              << "quadrato";
        // The folder must be dropped before a dot is looked for, or the title would be /opt/v1.
        QTest::newRow("dotted folder") << "/opt/v1.2/Magic"
                                       << "Magic";
        QTest::newRow("cut at the first dot") << "/opt/Magic.Square.bin"
                                              << "Magic";
        // A capital inside the name is lowered too: the M of Magico does not survive.
        QTest::newRow("bare name") << "QuadratoMagico"
                                   << "Quadratomagico";
        // Lowering has to know letters beyond ASCII: È becomes è, and the leading À is kept.
        QTest::newRow("accented") << "/x/ÀBCÈ"
                                  << "Àbcè";
        // The first dot is the first character, so nothing stands before it and the title is
        // empty.
        QTest::newRow("hidden file") << "/x/.quadrato"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void titleComesFromTheProgramFileName()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(TApplication::TitleFromFileName(file), title);
    }

    // What Qt says before it ends a start that fails, read for the cause the player is told of.
    void aFailedStartIsToldByItsCause_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<Said>("said");
        QTest::addColumn<QString>("line");
        // Closes most of the rows below. It names neither display nor platform, so the line told
        // must come from what was said before it.
        const QString noPlugin = "This application failed to start because no Qt platform plugin "
                                 "could be initialized. Reinstalling the application may fix this "
                                 "problem.";
        // The refused display is the cause told, although the plugin's failure to load is heard
        // after it.
        QTest::newRow("X server refused")
            << QByteArray()
            << QList<std::pair<QByteArray,
                               QString>>{{"qt.qpa.xcb", "could not connect to display :5"},
                                         {"qt.qpa.plugin",
                                          "Could not load the Qt platform plugin \"xcb\" in \"\" "
                                          "even though it was found."},
                                         {"default", noPlugin}}
            << "Prova: no display (DISPLAY=:5)";
        // The hint about the cursor library comes here as well, though the display was what
        // failed. The display must win over it, or the player would be sent after a library that
        // is not the cause.
        QTest::newRow("X server refused, as Qt 6.5 and later tell")
            << QByteArray()
            << Said{{"qt.qpa.xcb", "could not connect to display :5"},
                    {"qt.qpa.plugin", "From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to "
                                      "load the Qt xcb platform plugin."},
                    {"qt.qpa.plugin", "Could not load the Qt platform plugin \"xcb\" in \"\" "
                                      "even though it was found."},
                    {"default", noPlugin}}
            << "Prova: no display (DISPLAY=:5)";
        // The same plugin messages without a refused display: now the library is the cause. Its
        // names are the words between "From 6.5.0, " and " is needed". No platform is asked for in
        // this row, so xcb does not come from the variable.
        QTest::newRow("a library missing, as Qt 6.5 and later tell")
            << QByteArray()
            << QList<std::pair<QByteArray,
                               QString>>{{"qt.qpa.plugin",
                                          "From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to "
                                          "load the Qt xcb platform plugin."},
                                         {"qt.qpa.plugin",
                                          "Could not load the Qt platform plugin \"xcb\" in \"\" "
                                          "even though it was found."},
                                         {"default", noPlugin}}
            << "Prova: platform \"xcb\" needs xcb-cursor0 or libxcb-cursor0";
        // With no display refused and no library named, what is left to tell is that the platform
        // failed.
        QTest::newRow("no such plugin")
            << QByteArray("nosuch")
            << QList<
                   std::pair<QByteArray,
                             QString>>{{"qt.qpa.plugin",
                                        "Could not find the Qt platform plugin \"nosuch\" in \"\""},
                                       {"default", noPlugin}}
            << "Prova: platform \"nosuch\" failed";
        // Nothing here comes from a platform category, so the platform asked for is what gives the
        // line. The part from the colon on is dropped: eglfs:size=1x1 is told as eglfs.
        QTest::newRow("a plugin that fails in words of its own")
            << QByteArray("eglfs:size=1x1") << Said{{"default", "Could not find DRM device!"}}
            << "Prova: platform \"eglfs\" failed";
        // The category is the same as in the row above, but no platform was asked for, so there is
        // no cause to tell and the line is empty.
        QTest::newRow("nothing Qt tells of a platform")
            << QByteArray() << Said{{"default", "ASSERT: \"x\""}} << "";
    }
    void aFailedStartIsToldByItsCause()
    {
        QFETCH(QByteArray, platform);
        QFETCH(Said, said);
        QFETCH(QString, line);
        const QByteArray display = qgetenv("DISPLAY"), asked = qgetenv("QT_QPA_PLATFORM");
        qputenv("DISPLAY", ":5");
        qputenv("QT_QPA_PLATFORM", platform);
        StartupReport report(Lines, "Prova");
        for (const auto &[category, text] : said)
            report.Heard(category.constData(), text);
        // Put back before Failure() is asked and before a comparison can leave the test, so the
        // line rests on what the report took in while the variables were set.
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", asked);
        QCOMPARE(report.Failure(), line);
    }

    // Held while the toolkit starts, passed on once it has: each once, as it was said.
    void aStartThatSucceedsPassesOnWhatTheToolkitSaidOnce()
    {
        // Debug messages of this category are off unless asked for. The rule must stand before the
        // application is made, since the theme names are gathered while it starts.
        QLoggingCategory::setFilterRules("qt.qpa.theme.debug=true");
        passedOn.clear();
        // Record must be in place before the application object is made, to be the handler that
        // held messages are passed on to.
        const QtMessageHandler before = qInstallMessageHandler(Record);
        {
            TApplication application("/usr/games/Prova", {});
            application.Initialize();
            // Installing a handler returns the one in force. Getting Record back shows that it is
            // in place again after Initialize(), and installing it once more changes nothing.
            QVERIFY(qInstallMessageHandler(Record) == Record);
        }
        qInstallMessageHandler(before);
        QLoggingCategory::setFilterRules({});
        // Compares the start of the text, so whatever Qt adds after these words does not matter.
        const auto count = [](QtMsgType type, const char *category, const QString &start) {
            return std::count_if(passedOn.begin(), passedOn.end(), [&](const Message &message) {
                return message.type == type && message.category == category &&
                       message.text.startsWith(start);
            });
        };
        // None would mean that a held message was lost, two that it was passed on both when heard
        // and afterwards.
        QCOMPARE(count(QtDebugMsg, "qt.qpa.theme",
                       "Adding platform integration's theme names to list of theme names"),
                 1);
    }

    void toolkitTextsAreItalianWhateverTheDesktopLanguage()
    {
        // Set before the application is made, so that a toolkit following the default locale would
        // come up in German and fail the comparison.
        QLocale::setDefault(QLocale(QLocale::German));
        int argc = 1;
        // QApplication keeps references to argc and argv, so both are locals declared before it
        // and outlive it.
        char name[] = "Quadrato";
        char *argv[] = {name, nullptr};
        QApplication application(argc, argv);
        TApplication::InstallToolkitTranslations(application, QLocale::Italian);
        TMemo memo(nullptr);
        // The caller owns the menu. Declared after the memo, it is deleted before it.
        const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
        QStringList texts;
        // An entry's text may hold a mnemonic mark and, after a tab, its shortcut:
        // "&Copia\tCtrl+C" is reduced to "Copia". Separators carry no text to compare.
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove('&').section('\t', 0, 0);
        QCOMPARE(texts, (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                     "Seleziona tutto"}));
    }

    void closingTheMainWindowEndsTheProgramThoughAnotherWindowIsOpen()
    {
        TApplication application("/usr/games/Prova", {});
        application.Initialize();
        TForm *main = nullptr, *other = nullptr;
        application.CreateForm(main);
        application.CreateForm(other);
        // With this window still open, Qt's own ending at the last closed window does not come
        // into play: closing the main one has to end the loop.
        other->show();
        // Queued, so that the close happens inside the loop that Run() starts and not before it.
        QTimer::singleShot(0, main, [main] { main->close(); });
        // Without this a loop that goes on would hang the test. After 5 s it is left with status
        // 1, which fails the comparison with 0.
        QTimer::singleShot(5000, [] {
            qWarning("the message loop went on after the main window closed");
            QCoreApplication::exit(1);
        });
        QCOMPARE(application.Run(), 0);
    }
};

QTEST_APPLESS_MAIN(TestTApplication)
#include "tst_TApplication.moc"
