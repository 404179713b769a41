// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures compiled in as pixels are the XPM images they are made from, as the toolkit
// reads them: the same size, transparency and pixels.
#include "Graphics.h"

#include <QTest>

namespace xpm {
#include "icons/aiuto.xpm"
#include "icons/quadrato.xpm"
} // namespace xpm

namespace compiled {
#include "icons/aiuto.h"
#include "icons/quadrato.h"
} // namespace compiled

class tst_pictures : public QObject
{
    Q_OBJECT

private slots:
    void samePixelsAsTheToolkitReads_data()
    {
        QTest::addColumn<QImage>("read");
        QTest::addColumn<QImage>("compiled");
        QTest::newRow("help button's glyph")
            << QImage(xpm::HelpGlyph) << compiled::HelpGlyph.ToQImage();
        QTest::newRow("main icon") << QImage(xpm::MainIcon) << compiled::MainIcon.ToQImage();
    }
    void samePixelsAsTheToolkitReads()
    {
        QFETCH(QImage, read);
        QFETCH(QImage, compiled);
        QVERIFY(!read.isNull());
        QCOMPARE(compiled.size(), read.size());
        // The toolkit reads an XPM into a colour table; what decides how it is drawn is
        // whether it has transparency, and its colours.
        QCOMPARE(compiled.hasAlphaChannel(), read.hasAlphaChannel());
        const QImage colours = read.convertToFormat(compiled.format());
        for (int y = 0; y < read.height(); ++y)
            for (int x = 0; x < read.width(); ++x)
                QCOMPARE(QString::number(compiled.pixel(x, y), 16),
                         QString::number(colours.pixel(x, y), 16));
    }
};

QTEST_APPLESS_MAIN(tst_pictures)
#include "tst_pictures.moc"
