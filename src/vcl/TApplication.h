// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TForm.h"

#include <QApplication>
#include <QLocale>
#include <memory>
#include <vector>

// What a program tells the application object about itself. The layer has no words, pictures
// or names of its own.
struct TProgramResources
{
    // The main icon; none when null.
    const TPicture *MainIcon = nullptr;
    // Lets docks match the windows with the program's entry in the desktop's menus.
    QString DesktopFileName;
    // The language of the toolkit's own texts, whatever the desktop's.
    QLocale::Language Language = QLocale::AnyLanguage;
    // The one line printed when no display can be reached: %1 the title, %2 the displays tried,
    // each as its variable and value (DISPLAY=:0, WAYLAND_DISPLAY=wayland-0), an X display
    // that is not set as DisplayUnset.
    QString NoDisplay;
    QString DisplayUnset;
    // The one line printed when the toolkit's platform fails for another reason, such as a
    // platform plugin that is missing or does not load: %1 the title, %2 the platform.
    QString PlatformFailed;
    // The one line printed when the toolkit names what the platform needs and the system lacks,
    // such as a library: %1 the title, %2 the platform, %3 what it needs, in the toolkit's words.
    QString PlatformNeeds;
    // The one line printed when the platform starts with no screen: %1 the title, %2 the
    // platform.
    QString NoScreen;
    // The name by which the program's installer tells that it runs; none when empty.
    QString RunningMark;
    // Once the main window has closed, whatever the program printed is flushed and the process
    // ends at once, leaving its memory, windows and connections to the system, which takes
    // them back faster than a teardown piece by piece.
    bool EndWithoutTeardown = false;
};

// The application object: owns the toolkit and the windows, and runs the message loop until
// the main window, the first one created, is closed.
class TApplication
{
public:
    // The program's file name gives the title; nothing else of the command line is used.
    TApplication(const char *programFile, const TProgramResources &resources);

    void Initialize();
    template <class Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms.push_back(std::move(form));
    }
    int Run();

    // The file name after its last folder, whichever slash ends that, cut at the first ".",
    // all but its first character in lower case.
    static QString TitleFromFileName(const QString &programFile);
    static void InstallToolkitTranslations(QCoreApplication &application,
                                           QLocale::Language language);

private:
    QByteArray programName;
    QString title;
    TProgramResources resources;
    QByteArray platformOption = "-platform";
    QByteArray platform;
    int argc = 1;
    char *argv[4] = {};
    std::unique_ptr<QApplication> application;
    // Destroyed before the toolkit they live in.
    std::vector<std::unique_ptr<TForm>> forms;
};
