#pragma once

#include "TForm.h"

#include <QApplication>
#include <csignal>
#include <memory>
#include <vector>

// The application object: owns the toolkit and the windows, and runs the message loop until
// the main window, the first one created, is closed.
class TApplication
{
public:
    // The program's file name gives the title; nothing else of the command line is used.
    explicit TApplication(const char *programFile);

    void Initialize();
    template <class Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms.push_back(std::move(form));
    }
    int Run();

    QString Title() const { return title; }
    // The file name after its last folder, cut at the first ".", all but its first
    // character in lower case.
    static QString TitleFromFileName(const QString &programFile);
    static void InstallToolkitTranslations(QCoreApplication &application);

private:
    void BlockTerminationSignals();
    void QuitOnTerminationSignals();

    QByteArray programName;
    QString title;
    sigset_t terminating{};
    int argc = 1;
    char *argv[2] = {};
    std::unique_ptr<QApplication> application;
    // Destroyed before the toolkit they live in.
    std::vector<std::unique_ptr<TForm>> forms;
};
