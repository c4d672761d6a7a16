#pragma once

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/NumEdit.h"
#include "ui/PageControl.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"
#include "ui/Toggle.h"
#include "ui/Window.h"

#include <vector>

namespace app {

/** A captioned group box and the controls laid out in it, in reading order. */
struct ControlGroup {
    ui::GroupBox* box;
    std::vector<ui::Control*> controls;
};

/** The window, its tabs and the help tab's notes, as the user first sees them. */
class WindowControls {
  public:
    WindowControls();
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    /** The window: caption, size in pixels (width 22 × 64 + 35, height 754), auto-size. */
    ui::Window Form1;
    ui::PageControl ONGLETS;

    // Help tab "AIDE": the user notes, read-only.
    ui::GroupBox BOXNOTES;
    ui::Memo MemoNotes;
};

/**
 * The controls of the first two tabs as the user first sees them: labels, default texts, decimals,
 * suffixes, limits, colours and hints. Building them raises no event; the main tab connects its
 * handlers afterwards.
 */
class FormControls {
  public:
    FormControls();
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    // First tab "CALCULS COEFFICIENTS GMB": the input box and its groups.
    ui::GroupBox BoxSAISIE;

    ui::GroupBox BoxTablier;
    ui::NumEdit CoefTheta;
    ui::NumEdit CoefPoisson;
    ui::NumEdit CoefAlpha;

    ui::GroupBox BoxLargeurs;
    ui::NumEdit Largeur;
    ui::NumEdit Leq;
    ui::NumEdit LTD;
    ui::NumEdit LTG;
    ui::NumEdit GCG;
    ui::NumEdit GCD;
    ui::NumEdit EncG;
    ui::NumEdit EncD;

    ui::GroupBox BoxPart;
    ui::NumEdit Fibrey;
    ui::NumEdit excentrement;
    ui::NumEdit eGauche;
    ui::NumEdit eDROITE;
    ui::RadioGroup Coef;
    ui::Toggle BasculENTRETOISES;
    ui::Toggle BasculV;

    ui::GroupBox BoxExcel;
    ui::Button BtnExcelPART;
    ui::Button BtnExcelTABLE;

    ui::GroupBox BoxMethode;
    ui::CheckBox TCHEB;
    ui::CheckBox SATTLERALPHA;
    ui::CheckBox TANGENTE;
    ui::SpinEdit Precision;
    ui::CheckBox Ystandards;
    ui::RadioGroup Harmonique;

    ui::GroupBox BoxPoutres;
    ui::NumEdit Entraxe;
    ui::NumEdit NPoutres;
    ui::CheckBox CheckAbsPoutre;
    ui::CheckBox CheckDessinPoutres;

    ui::GroupBox ConvoiBox;
    ui::NumEdit EntraxeConvoi;
    ui::SpinEdit EcartBordure;
    ui::SpinEdit EcartCamions;

    ui::GroupBox BoxInfluence;
    ui::Button BtnInfluence;
    ui::Button BtnCourbeFibrePart;
    /** The print preview of the pages of BtnInfluence and of BtnCourbeFibrePart. */
    ui::Button BtnApercuInfluence;
    ui::Button BtnApercuFibrePart;
    ui::CheckBox CommentairesGraphe;

    // First tab, below the inputs: the fibre grid (left) and the particular values.
    ui::GroupBox BOXTABPART;
    ui::StringGrid TabFibres;
    ui::StringGrid T1;

    // Second tab "TABLE COEFFICIENTS".
    ui::GroupBox BOXTABLE;
    ui::StringGrid K;

    /** Under the inputs: why the tables are not refreshed (an input outside its limits, a deck the
     *  method refuses); empty when the tables show the inputs on screen. */
    ui::Label EtatCalcul;

    /** The groups inside BoxSAISIE, in the order of the input catalogue. */
    std::vector<ControlGroup> inputGroups();
    /** The grids and their boxes: BOXTABPART (TabFibres, T1) on the first tab, BOXTABLE (K) on the
     *  second. */
    std::vector<ControlGroup> gridGroups();
    /** Every control of the first two tabs, groups and grids included. */
    std::vector<ui::Control*> controls();

    /** The hint CoefTheta shows while its value is accepted. */
    static const char* const kHintTheta;
};

} // namespace app
