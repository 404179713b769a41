// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct TProgramResources;

// Reads what the toolkit says while it starts for the cause of a start that fails, and words
// it in the program's one line. Each platform plugin says in words of its own that its display
// refused it; the plugin loader names the platform it could not find or load, and, from Qt 6.5
// on, a library that the platform needs, which the system may lack.
class StartupReport
{
public:
    StartupReport(const TProgramResources &resources, const QString &title);

    void Heard(const char *category, const QString &text);
    // The line for a start that failed as the messages heard so far tell; empty where they tell
    // of no platform, and none was asked for.
    QString Failure() const;
    // The line for a platform that started with no screen.
    QString NoScreen(const QString &platform) const;

private:
    const TProgramResources &resources;
    QString title;
    // The displays refused, named as the player would name them.
    QStringList refused;
    // The platform the loader named, and what it said that platform needs.
    QString platform;
    QString needed;
};
