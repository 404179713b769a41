#include "vcl/TApplication.h"
#include "vcl/TMemo.h"

#include <QMenu>
#include <QTest>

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
        TApplication::InstallToolkitTranslations(application);
        TMemo memo(nullptr);
        const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
        QStringList texts;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove('&').section('\t', 0, 0);
        QCOMPARE(texts, (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                     "Seleziona tutto"}));
    }
};

QTEST_APPLESS_MAIN(TestTApplication)
#include "tst_TApplication.moc"
