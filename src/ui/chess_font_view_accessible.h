// What screen readers see of the chess-font view.
#pragma once

class ChessFontView;
class QString;

// Makes Qt's accessibility describe every chess-font view as a board: named "Chess
// board", its text and description the position in words, and one child, the square
// cursor, named by its square or by the change just made there. Called once.
void InstallChessFontViewAccessibility();

// True when an assistive technology listens, so the words need to be made at all.
bool ScreenReaderListening();

// Tell a listening screen reader what changed.
void PositionWordsChanged(ChessFontView& view, const QString& before, const QString& after);
void CursorSquareChanged(ChessFontView& view);
void CursorSquareFocused(ChessFontView& view);
