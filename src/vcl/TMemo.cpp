// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMemo.h"

#include <QApplication>
#include <QFontDatabase>

// The toolkit's editor lays out a document of its own while it is built, before it can be told
// its font, in the application's font: the desktop's, a face that nothing on the window draws and
// that costs a font's whole set-up to load. While an editor is built, the application's font is
// its window's, whose face is loaded already. Setting the application's font makes the toolkit
// stop following the desktop's font; where it did so before, it follows it again from here on.
class ApplicationFontWhileBuilding
{
public:
    explicit ApplicationFontWhileBuilding(const QWidget *parent)
        : before(QGuiApplication::font()), desktops(before == DesktopFont()), borrowed(parent)
    {
        if (borrowed)
            QGuiApplication::setFont(parent->font());
    }
    ~ApplicationFontWhileBuilding()
    {
        if (!borrowed)
            return;
        QGuiApplication::setFont(before);
        if (desktops &&
            !qApp->findChild<QObject *>(DesktopFontFollower::Name, Qt::FindDirectChildrenOnly))
            new DesktopFontFollower(qApp);
    }
    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding &) = delete;
    ApplicationFontWhileBuilding &operator=(const ApplicationFontWhileBuilding &) = delete;

private:
    static QFont DesktopFont() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

    // The desktop tells of a new font by a theme change to every window.
    class DesktopFontFollower : public QObject
    {
    public:
        static constexpr QLatin1StringView Name{"desktop font follower"};

        explicit DesktopFontFollower(QObject *application) : QObject(application)
        {
            setObjectName(Name);
            application->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::ThemeChange)
                QGuiApplication::setFont(DesktopFont());
            return false;
        }
    };

    QFont before;
    bool desktops;
    // An editor without a window has the application's font anyway.
    bool borrowed;
};

TMemo::TMemo(QWidget *parent) : TMemo(parent, ApplicationFontWhileBuilding(parent)) {}

TMemo::TMemo(QWidget *parent, const ApplicationFontWhileBuilding &) : TControl(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    viewport()->setBackgroundRole(QPalette::Base);
}
