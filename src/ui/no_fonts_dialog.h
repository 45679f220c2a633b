// The window shown when no chess font is installed.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "settings/installed_fonts.h"

class QLabel;
class QProcess;
class QProgressBar;
class QPushButton;

// The font installer the window offers to run, and the folder it fills: the folder the
// editor looks for the fonts in.
struct FontInstaller {
  QString program;     // install-fonts beside the editor; empty or missing: none offered
  QString fontFolder;  // passed to it, and named in the window
};

// The message shown at start-up when no chess font is installed: what to get and
// where, the face names beside their font file names.
class NoFontsDialog : public QDialog {
  Q_OBJECT

 public:
  // Without a font folder the window is as designed; with one, a panel on its right
  // names the folder and offers the installer, and says which font files are there but
  // cannot be read (skipped), and why.
  explicit NoFontsDialog(QWidget* owner = nullptr, FontInstaller installer = {},
                         std::vector<SkippedFont> skipped = {});

  void FillMessage();
  // Whether the installer ran and put the fonts in place; the window then closes with
  // the OK result, and start-up looks for the fonts again.
  bool fontsInstalled() const { return fontsInstalled_; }

  QLabel* iconLabel_ = nullptr;
  QLabel* messageLabel_ = nullptr;
  QLabel* facesLabel_ = nullptr;
  QLabel* filesLabel_ = nullptr;
  QPushButton* okButton_ = nullptr;
  // The install panel, present with a font folder.
  QLabel* folderLabel_ = nullptr;
  QPushButton* installButton_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QLabel* skippedLabel_ = nullptr;  // present when font files were skipped

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitOuterHeight();
  void AddInstallPanel();
  void RunInstaller();
  void InstallerFinished(int exitCode, bool crashed);

  FontInstaller installer_;
  std::vector<SkippedFont> skipped_;
  QProcess* process_ = nullptr;
  QString errorText_;
  bool fontsInstalled_ = false;
};

// The web page the message sends the user to for the fonts.
inline constexpr const char* kChessFontsPage = "https://www.enpassant.dk/chess/fonteng.htm";

// Sounds the information beep, then shows the message modally over the owner until the
// user closes it, and answers whether the installer put the fonts in place. Start-up
// ends the program afterwards unless it did.
bool ShowNoFontsMessage(QWidget* owner, FontInstaller installer = {},
                        std::vector<SkippedFont> skipped = {});
