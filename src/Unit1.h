// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Deferred.h"
#include "TBevel.h"
#include "TBitBtn.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TShape.h"
#include "puzzle.h"

#include <array>
#include <optional>

// The puzzle's one window. Its controls hold the board: the cells' captions, the markers'
// visibility, the sums' captions and the visibility of the two texts.
class TForm1 : public TForm, private BoardOperations
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    TLabel *Label1;
    TShape *Shape1, *Shape2, *Shape3, *Shape4, *Shape5, *Shape6, *Shape7, *Shape8, *Shape9;
    TBevel *Bevel1;
    TBitBtn *BitBtn1;
    Deferred<TMemo> *Memo1;
    TButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8,
        *Button9;
    TPanel *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6;
    TButton *Button10, *Button11, *Button12, *Button13, *Button14, *Button15, *Button16, *Button17,
        *Button18;
    TPanel *Panel9, *Panel10;
    TBitBtn *BitBtn2;
    Deferred<TMemo> *Memo2;

    // The groups of like controls, each in creation order.
    std::array<TButton *, 9> CellButtons() const
    {
        return {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9};
    }
    std::array<TButton *, 9> NumberButtons() const
    {
        return {Button10, Button11, Button12, Button13, Button14,
                Button15, Button16, Button17, Button18};
    }
    std::array<TShape *, 9> Markers() const
    {
        return {Shape1, Shape2, Shape3, Shape4, Shape5, Shape6, Shape7, Shape8, Shape9};
    }

    const std::string &PendingNumber() const { return puzzle.PendingNumber(); }

    void FormCreate();
    void Button1Click() { puzzle.ClickCell(1, 1); }
    void Button2Click() { puzzle.ClickCell(1, 2); }
    void Button3Click() { puzzle.ClickCell(1, 3); }
    void Button4Click() { puzzle.ClickCell(2, 1); }
    void Button5Click() { puzzle.ClickCell(2, 2); }
    void Button6Click() { puzzle.ClickCell(2, 3); }
    void Button7Click() { puzzle.ClickCell(3, 1); }
    void Button8Click() { puzzle.ClickCell(3, 2); }
    void Button9Click() { puzzle.ClickCell(3, 3); }
    void Button10Click() { puzzle.PickNumber(1); }
    void Button11Click() { puzzle.PickNumber(2); }
    void Button12Click() { puzzle.PickNumber(3); }
    void Button13Click() { puzzle.PickNumber(4); }
    void Button14Click() { puzzle.PickNumber(5); }
    void Button15Click() { puzzle.PickNumber(6); }
    void Button16Click() { puzzle.PickNumber(7); }
    void Button17Click() { puzzle.PickNumber(8); }
    void Button18Click() { puzzle.PickNumber(9); }
    void BitBtn1Click() { puzzle.ShowHelp(); }
    void BitBtn2Click() { puzzle.ShowHint(); }

private:
    // What a row of the layout sets; a control takes the properties it has.
    struct Properties
    {
        QRect Bounds = {};
        QString Caption = {};
        QString Name = {}; // what a screen reader calls the control
        std::optional<TColor> Color = {};
        std::optional<TFont> Font = {};
        QStringList Lines = {};
        bool Visible = true;
        void (TForm1::*OnClick)() = nullptr;
    };
    template <class Control> Control *Create(const Properties &properties);
    // A control not shown at first, made only when it is first to be shown.
    template <class Control> Deferred<Control> *Defer(Properties properties);

    std::string CellText(CellButton cell) const override;
    void SetCellText(CellButton cell, const std::string &text) override;
    void SetMarkerVisible(int number, bool visible) override;
    void SetDisplayText(SumDisplay display, const std::string &text) override;
    void SetHelpVisible(bool visible) override { Memo1->SetVisible(visible); }
    void SetHintVisible(bool visible) override { Memo2->SetVisible(visible); }
    void ShowMessage(const std::string &text) override;

    Puzzle puzzle{*this};
};
