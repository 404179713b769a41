#include "TApplication.h"

TApplication::TApplication(const char *programFile)
    : programName(programFile ? programFile : ""),
      title(TitleFromFileName(QString::fromLocal8Bit(programName)))
{
    argv[0] = programName.data();
}

void TApplication::Initialize()
{
    // Qt is handed the program's name alone, so that no option of its own can change what
    // the program does or make it read a file.
    application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(title);
    // The program's main icon, where its resources carry one, stands for every window.
    if (const QIcon icon(QStringLiteral(":/MAINICON")); !icon.isNull())
        QApplication::setWindowIcon(icon);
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
