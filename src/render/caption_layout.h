// Captions and titles on pages: wrapped into their box, shrunk to a readable minimum,
// and only then cut, drawn in the direction of their script.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

// Text for one caption or title: line breaks, tabs and other control characters become
// spaces, so that they are drawn as text and never end a line the box did not.
QString CaptionText(const std::string& utf8);

// A font of a document's text, resolved for its device once, with the glyphs of its first
// choice of face at its size. Text laid out in those glyphs needs nothing of the font
// database, which every thread drawing text in a font otherwise waits its turn for.
struct DocumentFont {
  QFont font;
  QRawFont glyphs;  // not valid when no face could be found
};
DocumentFont DocumentFontOf(const QFont& font, const QPaintDevice& device);

// How a text fits a box: the size of its type, its lines (the last one holding the rest
// of the text when it had to be cut) and the direction its script is read in.
struct FittedText {
  QFont font;
  QRawFont glyphs;  // the font's first face at that size, as in DocumentFont
  std::vector<QString> lines;
  qreal lineHeight = 0;  // in device units
  bool cut = false;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  qreal Height() const { return lineHeight * static_cast<qreal>(lines.size()); }
};

// Wraps the text into lines of the box's width at the font's size, stepping the size down
// to minimumPoints while the lines are more than the box's height holds; at the minimum,
// the lines that fit are kept and the last one is cut. The font is the device's.
FittedText FitText(const QString& text, const DocumentFont& font, qreal minimumPoints,
                   const QRectF& box, QPaintDevice* device);

// Draws the fitted lines from the top of the box, each aligned as asked (centred lines
// stay centred in either direction). A cut last line is clipped at the box's edge with an
// ellipsis drawn as a shape, so that the document's text still holds the whole caption.
void PaintFittedText(QPainter& painter, const QRectF& box, const FittedText& fitted,
                     Qt::Alignment alignment);

// The characters of the text that no installed font can draw, each once, in order.
std::vector<char32_t> UndrawableCharacters(const QString& text, const QFont& font);
