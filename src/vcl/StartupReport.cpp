// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupReport.h"

#include "TApplication.h"

#include <QRegularExpression>

namespace {

QString DisplayNamed(const char *variable, const QString &unset)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? unset : QLatin1StringView(variable) + QLatin1Char('=') + value;
}

} // namespace

StartupReport::StartupReport(const TProgramResources &resources, const QString &title)
    : resources(resources), title(title),
      // A platform that fails in words of its own is the one asked for, the first of the list.
      platform(qEnvironmentVariable("QT_QPA_PLATFORM")
                   .section(QLatin1Char(';'), 0, 0)
                   .section(QLatin1Char(':'), 0, 0))
{}

void StartupReport::Heard(const char *category, const QString &text)
{
    const QLatin1StringView from(category ? category : "");
    if (from == QLatin1StringView("qt.qpa.xcb") &&
        text.startsWith(QLatin1StringView("could not connect to display")))
        refused.append(DisplayNamed("DISPLAY", resources.DisplayUnset));
    if (text.startsWith(QLatin1StringView("Failed to create wl_display")))
        refused.append(
            DisplayNamed("WAYLAND_DISPLAY", QStringLiteral("WAYLAND_DISPLAY=wayland-0")));
    if (from != QLatin1StringView("qt.qpa.plugin"))
        return;
    // "From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb platform plugin."
    static const QRegularExpression needs(
        QStringLiteral("(?:^|, )([^,]+) is needed to load the Qt (\\S+) platform plugin"));
    if (const QRegularExpressionMatch match = needs.match(text); match.hasMatch()) {
        needed = match.captured(1);
        platform = match.captured(2);
    } else if (text.count(QLatin1Char('"')) >= 2) {
        platform = text.section(QLatin1Char('"'), 1, 1);
    }
}

// A display that refused the platform is the cause: Qt names what a platform needs whenever that
// platform fails, as a hint. A program that gave no words for a case leaves the toolkit's own.
QString StartupReport::Failure() const
{
    if (!refused.isEmpty() && !resources.NoDisplay.isEmpty())
        return resources.NoDisplay.arg(title, refused.join(QLatin1StringView(", ")));
    if (!needed.isEmpty() && !resources.PlatformNeeds.isEmpty())
        return resources.PlatformNeeds.arg(title, platform, needed);
    if (!platform.isEmpty() && !resources.PlatformFailed.isEmpty())
        return resources.PlatformFailed.arg(title, platform);
    return {};
}

QString StartupReport::NoScreen(const QString &platform) const
{
    return resources.NoScreen.isEmpty() ? QString() : resources.NoScreen.arg(title, platform);
}
