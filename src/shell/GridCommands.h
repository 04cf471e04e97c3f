// The main window's commands on the focused control of the active method
// window: clipboard cut, copy and paste that understand string grids as well
// as text boxes, export and import of a grid as a ";"-separated text file
// (Windows-1252, CR LF), and the keys that change font sizes (F7/F8), column
// widths (Shift+F7/F8) and numeric values (F9/F10).
#pragma once
#include <QString>
#include <QStringList>

class QMdiSubWindow;
class QWidget;
class TFrmPrincipal;
class TStringGrid;

// The focused control of a child window (a grid's in-place editor and a
// combo box's edit stand for their control); null without one. The menu's
// enabling and its commands both go by it.
QWidget* ActiveControl(QMdiSubWindow* sub);
// The same for the active child window of the main window.
QWidget* ActiveControlOf(TFrmPrincipal& mainWindow);

// The text that copying a grid's selection gives: the current cell for a
// one-cell selection; otherwise the cells row by row, an empty one as a
// blank, TAB between cells and CR alone between rows.
QString SelectionText(const TStringGrid* grid);
// The tokens of a pasted text: runs of cell characters (blank, ! % ' ( to >,
// letters A-Z a-z, \ ^ _); every other character separates.
QStringList PasteTokens(const QString& pastedText);
// Pastes a text into a grid as the paste command does.
void PasteIntoGrid(TStringGrid* grid, const QString& pastedText);

// Copy (or cut) and paste on a control of any kind the commands know.
void CopyFromControl(QWidget* control, bool cut);
void PasteIntoControl(QWidget* control);

// Writes every row and column of the grid to the file; throws Exception.
void SaveGridText(const TStringGrid* grid, const QString& path);
// Reads a text file into the grid, growing it as needed; throws Exception
// (what was read before the fault stays in the grid).
void LoadGridText(TStringGrid* grid, const QString& path);

// F7/F8 on a control of the window: its font height (and that of the
// window's result labels) changes by d pixels.
void ChangeFontSize(QWidget* window, QWidget* control, int d);
// Shift+F7/F8: the current column of a grid by d pixels.
void ChangeColumnWidth(QWidget* control, int d);
// F9/F10: a numeric edit's value by d.
void ChangeValue(QWidget* control, int d);

// The menu commands, acting on the active child window's focused control.
void EditarCopiar1Click(TFrmPrincipal& mainWindow);
void EditarRecortar1Click(TFrmPrincipal& mainWindow);
void EditarColar1Click(TFrmPrincipal& mainWindow);
void SalvaaCorrenteGradeemumArquivoTexto1Click(TFrmPrincipal& mainWindow);
void CarregaaCorrenteGradecomumArquivoTexto1Click(TFrmPrincipal& mainWindow);

// Fills the main window's hooks of these commands.
void InstallGridHooks(TFrmPrincipal& mainWindow);
