// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "ArrowGrid.h"
#include "TMessageForm.h"
#include "icons/aiuto.h"

#include <QShortcut>
#include <utility>

namespace {

// Builds the puzzle's window and carries out, on its controls, what the rules ask for. The
// constructor turns a table of property rows into controls, wires the arrow and digit keys and
// then resets the puzzle. From there a click goes through a ButtonNClick handler to the Puzzle
// member, which reads and writes the board through the overrides at the end. The captions and
// visibility of the controls are the board's state, with no second copy here. The controls must
// therefore exist before the rules run.
const TFont FormFont{"MS Sans Serif", -11, clWindowText, {}};
const TFont TitleFont{"MS Sans Serif", -19, clRed, {}};
const TFont BigRedBold{"MS Sans Serif", -19, clRed, fsBold};
const TFont HelpFont{"MS Sans Serif", -16, clRed, {}};
const TFont HintFont{"MS Sans Serif", -16, clBlue, fsBold};

// The grid of cells, and below it the number buttons each framed by its marker, laid out
// like the grid. The cells overlap their neighbours by one pixel.
QRect CellBounds(int k)
{
    // k counts from 1, row by row, so k - 1 splits into a column (remainder by 3) and a row
    // (quotient). Cell 5 gives 4 % 3 = 1 and 4 / 3 = 1, hence x = 96 + 56 = 152 and y = 110 + 56 =
    // 166.
    return {96 + 56 * ((k - 1) % 3), 110 + 56 * ((k - 1) / 3), 57, 57};
}
QRect MarkerBounds(int k)
{
    // The step down is 48 for a height of 49, so markers too share a one-pixel edge with their
    // neighbours.
    return {96 + 56 * ((k - 1) % 3), 296 + 48 * ((k - 1) / 3), 57, 49};
}
QRect NumberBounds(int k)
{
    // Offset by 8 pixels from the marker of the same k and 16 smaller each way (57 - 41, 49 - 33),
    // which leaves an 8-pixel frame of marker on all four sides. Change these numbers together
    // with those of MarkerBounds.
    return {104 + 56 * ((k - 1) % 3), 304 + 48 * ((k - 1) / 3), 41, 33};
}
QString CellName(int k)
{
    // Row and column are spoken from 1: k = 6 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, "Casella riga
    // 2, colonna 3", the same pair that Button6Click passes to ClickCell.
    return QString("Casella riga %1, colonna %2").arg((k - 1) / 3 + 1).arg((k - 1) % 3 + 1);
}

const QStringList HelpLines{
    "Disponi i numeri dentro il quadrato ",
    "cliccando dapprima sul numero e ",
    "poi su una casella del quadrato. Per ",
    "cancellare un numero dal quadrato clicca ",
    "su di esso .I numeri devono essere ",
    "disposti in modo che la somma lungo ",
    "ciascuna riga, ciascuna colonna ",
    "e ciascuna diagonale sia pari a 15. ",
    "A lato di ciascuna riga, colonna o diagonale ",
    "ti verrà indicata la somma dei numeri ",
    "che hai scelto fino a quel momento. ",
    "Se la scelta non è corretta ",
    "prova con altri fino a che non avrai ",
    "costruito il tuo ",
    "primo QUADRATO MAGICO!",
};
const QStringList HintLines{"METTI IL 5 AL ", "CENTRO !!!"};

} // namespace

// Makes one control from a row of the layout. Which properties apply is settled at compile time by
// asking whether Control has the setter, so one table row type serves labels, shapes, panels and
// buttons alike. A property that the control has no setter for is dropped without any message, so
// a row that seems to have no effect may name one of those.
template <class Control> Control *TForm1::Create(const Properties &p)
{
    auto *control = new Control(Client());
    control->SetBounds(p.Bounds.x(), p.Bounds.y(), p.Bounds.width(), p.Bounds.height());
    if (p.Font)
        control->SetFont(*p.Font);
    // Caption and Lines are not optional: a control with the setter receives them even when the
    // row leaves them empty, as the cell buttons' rows do with Caption.
    if constexpr (requires { control->SetCaption(p.Caption); })
        control->SetCaption(p.Caption);
    if constexpr (requires { control->SetLines(p.Lines); })
        control->SetLines(p.Lines);
    // The expression inside requires is only checked for validity and never run, so *p.Color is
    // harmless there on an empty optional. The real dereference needs the test below it.
    if constexpr (requires { control->SetColor(*p.Color); }) {
        if (p.Color)
            control->SetColor(*p.Color);
    }
    // Shapes take the same Color property through their brush, which lets the marker rows say
    // .Color = clRed like any other row.
    if constexpr (requires { control->SetBrushColor(*p.Color); }) {
        if (p.Color)
            control->SetBrushColor(*p.Color);
    }
    control->setAccessibleName(p.Name);
    control->SetVisible(p.Visible);
    // OnClick stays null in rows without a handler, and those controls are left unconnected.
    if constexpr (requires { &Control::clicked; }) {
        if (p.OnClick)
            connect(control, &Control::clicked, this, p.OnClick);
    }
    return control;
}

// Wraps the making of a control in a function for Deferred to call later. The row is taken by
// value and copied into the lambda, since the temporary written in the constructor is gone by
// then.
template <class Control> Deferred<Control> *TForm1::Defer(Properties p)
{
    // The wanted visibility goes to Deferred and the stored row is switched to hidden, so Create
    // leaves the control hidden when it is finally made and showing it stays Deferred's decision.
    // Memo1 passes true this way, Memo2 false.
    const bool visible = std::exchange(p.Visible, false);
    return new Deferred<Control>(Client(), visible, [this, p] {
        auto *control = Create<Control>(p);
        Adopt(*control);
        return control;
    });
}

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    SetBounds(216, 110, 696, 519);
    SetCaption("Form1");
    SetColor(clInfoBk);
    SetFont(FormFont);

    // Creation order is stacking order and, for the controls that take the focus, tab order.
    // clang-format off
    Label1   = Create<TLabel> ({.Bounds = {152, 8, 340, 24}, .Caption = "COSTRUISCI UN QUADRATO MAGICO!", .Color = clInfoBk, .Font = TitleFont});
    // The markers come before the number buttons they surround, so the buttons lie on top. Created
    // after them, a marker would cover its button.
    Shape1   = Create<TShape> ({.Bounds = MarkerBounds(1), .Name = "Numero 1 scelto", .Color = clRed});
    Shape2   = Create<TShape> ({.Bounds = MarkerBounds(2), .Name = "Numero 2 scelto", .Color = clRed});
    Shape3   = Create<TShape> ({.Bounds = MarkerBounds(3), .Name = "Numero 3 scelto", .Color = clRed});
    Shape4   = Create<TShape> ({.Bounds = MarkerBounds(4), .Name = "Numero 4 scelto", .Color = clRed});
    Shape5   = Create<TShape> ({.Bounds = MarkerBounds(5), .Name = "Numero 5 scelto", .Color = clRed});
    Shape6   = Create<TShape> ({.Bounds = MarkerBounds(6), .Name = "Numero 6 scelto", .Color = clRed});
    Shape7   = Create<TShape> ({.Bounds = MarkerBounds(7), .Name = "Numero 7 scelto", .Color = clRed});
    Shape8   = Create<TShape> ({.Bounds = MarkerBounds(8), .Name = "Numero 8 scelto", .Color = clRed});
    Shape9   = Create<TShape> ({.Bounds = MarkerBounds(9), .Name = "Numero 9 scelto", .Color = clRed});
    // Reaches from 88 to 273 across and from 104 to 289 down, around the cells' 96 to 265 and 110
    // to 279. It precedes the cell buttons so that it stays beneath them.
    Bevel1   = Create<TBevel> ({.Bounds = {88, 104, 185, 185}, .Name = "Quadrato"});
    BitBtn1  = Create<TBitBtn>({.Bounds = {360, 40, 313, 25}, .Caption = "AIUTO", .OnClick = &TForm1::BitBtn1Click});
    Memo1    = Defer<TMemo>   ({.Bounds = {360, 160, 313, 313}, .Name = "Istruzioni", .Font = HelpFont, .Lines = HelpLines});
    Button1  = Create<TButton>({.Bounds = CellBounds(1), .Name = CellName(1), .Font = BigRedBold, .OnClick = &TForm1::Button1Click});
    Button2  = Create<TButton>({.Bounds = CellBounds(2), .Name = CellName(2), .Font = BigRedBold, .OnClick = &TForm1::Button2Click});
    Button3  = Create<TButton>({.Bounds = CellBounds(3), .Name = CellName(3), .Font = BigRedBold, .OnClick = &TForm1::Button3Click});
    Button4  = Create<TButton>({.Bounds = CellBounds(4), .Name = CellName(4), .Font = BigRedBold, .OnClick = &TForm1::Button4Click});
    Button5  = Create<TButton>({.Bounds = CellBounds(5), .Name = CellName(5), .Font = BigRedBold, .OnClick = &TForm1::Button5Click});
    Button6  = Create<TButton>({.Bounds = CellBounds(6), .Name = CellName(6), .Font = BigRedBold, .OnClick = &TForm1::Button6Click});
    Button7  = Create<TButton>({.Bounds = CellBounds(7), .Name = CellName(7), .Font = BigRedBold, .OnClick = &TForm1::Button7Click});
    Button8  = Create<TButton>({.Bounds = CellBounds(8), .Name = CellName(8), .Font = BigRedBold, .OnClick = &TForm1::Button8Click});
    Button9  = Create<TButton>({.Bounds = CellBounds(9), .Name = CellName(9), .Font = BigRedBold, .OnClick = &TForm1::Button9Click});
    // The row sums stand to the right of the grid at the heights of its rows (110, 166, 222), and
    // the column sums above it at the cells' own x (96, 152, 208). Moving the grid in CellBounds
    // means moving these as well.
    Panel1   = Create<TPanel> ({.Bounds = {280, 110, 57, 57}, .Caption = "Panel1", .Name = "Somma riga 1", .Color = clAqua});
    Panel2   = Create<TPanel> ({.Bounds = {280, 166, 57, 57}, .Caption = "Panel2", .Name = "Somma riga 2", .Color = clAqua});
    Panel3   = Create<TPanel> ({.Bounds = {280, 222, 57, 57}, .Caption = "Panel3", .Name = "Somma riga 3", .Color = clAqua});
    Panel4   = Create<TPanel> ({.Bounds = {96, 40, 57, 49}, .Caption = "Panel4", .Name = "Somma colonna 1", .Color = clAqua});
    Panel5   = Create<TPanel> ({.Bounds = {152, 40, 57, 49}, .Caption = "Panel5", .Name = "Somma colonna 2", .Color = clAqua});
    Panel6   = Create<TPanel> ({.Bounds = {208, 40, 57, 49}, .Caption = "Panel6", .Name = "Somma colonna 3", .Color = clAqua});
    Button10 = Create<TButton>({.Bounds = NumberBounds(1), .Caption = "1", .Name = "Numero 1", .Font = BigRedBold, .OnClick = &TForm1::Button10Click});
    Button11 = Create<TButton>({.Bounds = NumberBounds(2), .Caption = "2", .Name = "Numero 2", .Font = BigRedBold, .OnClick = &TForm1::Button11Click});
    Button12 = Create<TButton>({.Bounds = NumberBounds(3), .Caption = "3", .Name = "Numero 3", .Font = BigRedBold, .OnClick = &TForm1::Button12Click});
    Button13 = Create<TButton>({.Bounds = NumberBounds(4), .Caption = "4", .Name = "Numero 4", .Font = BigRedBold, .OnClick = &TForm1::Button13Click});
    Button14 = Create<TButton>({.Bounds = NumberBounds(5), .Caption = "5", .Name = "Numero 5", .Font = BigRedBold, .OnClick = &TForm1::Button14Click});
    Button15 = Create<TButton>({.Bounds = NumberBounds(6), .Caption = "6", .Name = "Numero 6", .Font = BigRedBold, .OnClick = &TForm1::Button15Click});
    Button16 = Create<TButton>({.Bounds = NumberBounds(7), .Caption = "7", .Name = "Numero 7", .Font = BigRedBold, .OnClick = &TForm1::Button16Click});
    Button17 = Create<TButton>({.Bounds = NumberBounds(8), .Caption = "8", .Name = "Numero 8", .Font = BigRedBold, .OnClick = &TForm1::Button17Click});
    Button18 = Create<TButton>({.Bounds = NumberBounds(9), .Caption = "9", .Name = "Numero 9", .Font = BigRedBold, .OnClick = &TForm1::Button18Click});
    // The diagonal sums sit at the upper ends of their diagonals: Panel9 at the top right for the
    // one rising to the right, Panel10 at the top left for the main one.
    Panel9   = Create<TPanel> ({.Bounds = {280, 40, 57, 49}, .Caption = "panel9", .Name = "Somma diagonale secondaria", .Color = clWhite});
    Panel10  = Create<TPanel> ({.Bounds = {40, 40, 49, 49}, .Caption = "panel10", .Name = "Somma diagonale principale", .Color = clWhite});
    BitBtn2  = Create<TBitBtn>({.Bounds = {360, 72, 313, 25}, .Caption = "SUGGERIMENTO", .OnClick = &TForm1::BitBtn2Click});
    Memo2    = Defer<TMemo>   ({.Bounds = {360, 104, 313, 57}, .Name = "Suggerimento", .Font = HintFont, .Lines = HintLines, .Visible = false});
    // clang-format on
    BitBtn1->SetGlyph(HelpGlyph.ToQImage(), 2);
    // The arrows walk the grid and the number pad, each three by three.
    const auto grid = [this](const std::array<TButton *, 9> &buttons) {
        // The range constructor converts each TButton pointer to the QWidget pointer that the list
        // holds.
        new ArrowGrid(QList<QWidget *>(buttons.begin(), buttons.end()), 3, this);
    };
    grid(CellButtons());
    grid(NumberButtons());
    // A digit typed anywhere in the window picks that number, as a click on its button does,
    // and leaves the focus where it is; a text being edited takes it as text. A digit held down
    // picks once.
    const std::array numbers = NumberButtons();
    // Starts at 1 because no button stands for 0. Digit 7 takes numbers[6], which is Button16,
    // whose handler picks 7.
    for (size_t digit = 1; digit <= numbers.size(); ++digit) {
        // Heard as "Numero 7", where a cell's name is followed by the number it holds.
        numbers[digit - 1]->SetNameSaysCaption(true);
        // Going through the button's click keeps a single path to PickNumber for mouse and
        // keyboard.
        auto *key = new QShortcut(QKeySequence(Qt::Key_0 + int(digit)), this, numbers[digit - 1],
                                  &TButton::click);
        key->setAutoRepeat(false);
    }

    Loaded();
    // Must stay after the last control is created: the rules act through overrides that follow the
    // control pointers, and those have no value until the rows above assign them.
    FormCreate();
}

// Can be called again on a live window to begin another game, as the click benchmark does before
// each of its rounds.
void TForm1::FormCreate()
{
    puzzle.Reset();
}

std::string TForm1::CellText(CellButton cell) const
{
    // Cells count from 1 and the array from 0. A number outside 1 .. 9 makes at() throw
    // std::out_of_range, 0 included, since -1 turns into a huge unsigned index.
    return CellButtons().at(cell - 1)->Caption().toStdString();
}

void TForm1::SetCellText(CellButton cell, const std::string &text)
{
    // The caption is the only place the cell's content is kept, so the next CellText returns what
    // is written here.
    CellButtons().at(cell - 1)->SetCaption(QString::fromStdString(text));
}

void TForm1::SetMarkerVisible(int number, bool visible)
{
    Markers().at(number - 1)->SetVisible(visible);
}

void TForm1::SetDisplayText(SumDisplay display, const std::string &text)
{
    // Indexed by the value of SumDisplay, so the order must match the enumerators exactly. The
    // names skip from Panel6 to Panel9: Panel9 has value 6 and Panel10 value 7.
    const std::array panels{Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, Panel9, Panel10};
    panels.at(static_cast<size_t>(display))->SetCaption(QString::fromStdString(text));
}

// The leading :: reaches the toolkit's free function; without it the name would resolve to this
// member. BoardOperations promises the rules that the call returns only after the player has
// closed the message, so a replacement has to wait too.
void TForm1::ShowMessage(const std::string &text)
{
    ::ShowMessage(QString::fromStdString(text));
}
