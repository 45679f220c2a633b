// The centred message dialog and the general error report.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// Where the message dialog goes: the estimated size of the standard dialog for the
// text, and the corner that puts its centre on the centre of the asking window.
struct DialogPlacement {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

// The font the message dialog shows its text in, and measures it with: "MS Sans Serif"
// 8 points bold, or the system's sans-serif face at that size where it is missing.
QFont MessageDialogFont();

// The lines of a message: a CR starts a new one, and the piece after the last CR is a
// line even when empty.
QStringList MessageLines(const QString& text);

// The width of each line in the dialog's font, in pixels.
std::vector<int> MessageLineWidths(const QString& text);

// The estimate from the widths of the lines: the dialog is at least 156 pixels wide (196
// for a question) and 68 pixels wider than the widest line; 112 pixels high for one or
// two lines, 119 for three and 13 more for every further line.
DialogPlacement EstimateMessageDialog(const std::vector<int>& lineWidths, bool question, int left,
                                      int width, int top, int height);

// Moves the estimated dialog onto the screen area when it would stick out; where it is
// larger than the area its top-left corner stays visible.
DialogPlacement KeepOnScreen(DialogPlacement placement, const QRect& available);

// Sounds the beep of the kind, then shows the standard dialog of the kind centred on the
// asking window's bounds (screen pixels) and waits for it to close. Kind "Q" asks a
// question and is true only for Yes; "E" is an error; any other letter is information.
// The kind's case does not matter. A CR in the text starts a new line.
bool ShowCentredMessage(const QString& text, QWidget* asking, int left, int width, int top,
                        int height, char kind);

// The same over the asking window's frame as it is at the moment of the call.
bool ShowCentredMessage(const QString& text, QWidget* asking, char kind);

// The report of a failed file operation: the message with the stop sign and "&OK",
// titled with the application's name.
void ShowErrorReport(QWidget* parent, const QString& message);
