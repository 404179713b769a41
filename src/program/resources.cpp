// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources.h"

// The picture is compiled in so that showing it needs no image reader and no image format
// plugin.
#include "icons/quadrato.h"

const TProgramResources ProgramResources{
    .MainIcon = &MainIcon,
    .DesktopFileName = QStringLiteral(APPLICATION_ID),
    // The program speaks Italian whatever the desktop's language, and so do the toolkit's own
    // texts that a player can meet, such as the context menu of a text.
    .Language = QLocale::Italian,
    .NoDisplay = QStringLiteral("%1: nessuno schermo raggiungibile (%2)"),
    .DisplayUnset = QStringLiteral("DISPLAY non impostato"),
    .PlatformFailed = QStringLiteral("%1: impossibile avviare la piattaforma grafica \"%2\""),
    .PlatformNeeds =
        QStringLiteral("%1: impossibile avviare la piattaforma grafica \"%2\", che richiede %3"),
    .NoScreen = QStringLiteral("%1: nessuno schermo sulla piattaforma grafica \"%2\""),
    .RunningMark = QStringLiteral(APPLICATION_ID),
#ifndef __SANITIZE_ADDRESS__
    // Nothing is saved, so nothing is lost; built with the sanitizers, the program tears down
    // so that they can check it.
    .EndWithoutTeardown = true,
#endif
};
