#include "vcl/TApplication.h"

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
};

QTEST_APPLESS_MAIN(TestTApplication)
#include "tst_TApplication.moc"
