// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"
#include "Unit1.h"
#include "resources.h"

TForm1 *Form1;

int main(int, char *argv[])
{
    // Only argv[0] is passed on; further command-line arguments are not read here.
    TApplication Application(argv[0], ProgramResources);
    Application.Initialize();
    Application.CreateForm(Form1);
    return Application.Run();
}
