// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as a PNG of the given size, each pixel of the picture becoming a
// square block, for the icon themes of desktops.
#include <QCoreApplication>
#include <QImage>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const QImage picture(arguments[1]);
    const int size = arguments[2].toInt();
    if (picture.isNull() || size <= 0)
        return 1;
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                   .save(arguments[3], "PNG")
               ? 0
               : 1;
}
