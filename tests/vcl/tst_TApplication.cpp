// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"
#include "TMemo.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    void titleComesFromTheProgramFileName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/Quadrato"
                                   << "Quadrato";
        QTest::newRow("shouted with extension") << "C:/GIOCHI/QUADRATO.EXE"
                                                << "Quadrato";
        QTest::newRow("relative, lower case") << "./quadrato"
                                              << "quadrato";
        QTest::newRow("dotted folder") << "/opt/v1.2/Magic"
                                       << "Magic";
        QTest::newRow("cut at the first dot") << "/opt/Magic.Square.bin"
                                              << "Magic";
        QTest::newRow("bare name") << "QuadratoMagico"
                                   << "Quadratomagico";
        QTest::newRow("accented") << "/x/ÀBCÈ"
                                  << "Àbcè";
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

    void toolkitTextsAreItalianWhateverTheDesktopLanguage()
    {
        QLocale::setDefault(QLocale(QLocale::German));
        int argc = 1;
        char name[] = "Quadrato";
        char *argv[] = {name, nullptr};
        QApplication application(argc, argv);
        TApplication::InstallToolkitTranslations(application, QLocale::Italian);
        TMemo memo(nullptr);
        const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
        QStringList texts;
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
        other->show();
        QTimer::singleShot(0, main, [main] { main->close(); });
        QTimer::singleShot(5000, [] {
            qWarning("the message loop went on after the main window closed");
            QCoreApplication::exit(1);
        });
        QCOMPARE(application.Run(), 0);
    }
};

QTEST_APPLESS_MAIN(TestTApplication)
#include "tst_TApplication.moc"
