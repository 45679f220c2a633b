// The window shown when no chess font is installed.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The message shown at start-up when no chess font is installed: what to get and
// where, the face names beside their font file names.
class NoFontsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NoFontsDialog(QWidget* owner = nullptr);

  void FillMessage();

  QLabel* iconLabel_ = nullptr;
  QLabel* messageLabel_ = nullptr;
  QLabel* facesLabel_ = nullptr;
  QLabel* filesLabel_ = nullptr;
  QPushButton* okButton_ = nullptr;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitOuterHeight();
};

// The web page the message sends the user to for the fonts.
inline constexpr const char* kChessFontsPage = "https://www.enpassant.dk/chess/fonteng.htm";

// Sounds the information beep, then shows the message modally over the owner until the
// user closes it. Start-up ends the program afterwards.
void ShowNoFontsMessage(QWidget* owner);
