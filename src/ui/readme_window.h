// The read-me window showing README.TXT.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>

#include "board/program_state.h"

class QPlainTextEdit;
class QToolButton;

// The read-me window: README.TXT from the program's folder, read-only, beside the main
// window. It goes away when closed.
class ReadmeWindow : public QWidget {
  Q_OBJECT

 public:
  ReadmeWindow(ProgramState& state, QWidget* owner);

  // Shows the text of the file, Windows-1252 bytes; "\r\n" and a lone CR end a line
  // like "\n". A long text shows its beginning at once and the rest piece by piece
  // while events go on.
  void LoadText(std::string bytes);

  // Whether part of a long text is still to come.
  bool Loading() const { return loaded_ < bytes_.size(); }

  void HandleActivation();
  void HandleClose();
  void closeFromButton();

  QPlainTextEdit* textView_ = nullptr;
  QToolButton* closeButton_ = nullptr;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AppendNextPiece();

  ProgramState& state_;
  std::string bytes_;  // the whole text while it is being loaded
  std::size_t loaded_ = 0;
  QTimer loader_;
};

// Keeps at most one read-me window, owned by the main window.
class ReadmeWindows {
 public:
  ReadmeWindows(ProgramState& state, QWidget* mainWindow);

  // The Help command: brings an open read-me window to the front; otherwise opens one
  // with README.TXT read afresh, or says that the file is missing or cannot be read.
  void Open();

  // The read-me window while it is open, else null.
  ReadmeWindow* Window() const;

 private:
  ProgramState& state_;
  QWidget* mainWindow_;
  QPointer<ReadmeWindow> window_;
};
