#include "Unit1.h"
#include "vcl/TApplication.h"

TForm1 *Form1;

int main(int, char *argv[])
{
    TApplication Application(argv[0]);
    Application.Initialize();
    Application.CreateForm(Form1);
    return Application.Run();
}
