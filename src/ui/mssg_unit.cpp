#include "ui/mssg_unit.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "board/edit_controls.h"
#include "platform/message_beep.h"
#include "platform/qt/cursors.h"
#include "settings/font_catalogue.h"

namespace {

constexpr int kClientWidth = 353;
constexpr int kClientHeight = 151;
constexpr int kWindowHeight = 418;

QLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height) {
  auto* label = new QLabel(parent);
  label->setGeometry(left, top, width, height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The labels show "\n" as a line break; the texts are built with CR.
QString Shown(const QString& text) {
  QString shown = text;
  shown.replace(QChar('\r'), QChar('\n'));
  return shown;
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TMssgForm::TMssgForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("No Chess Fonts Found"));
  QFont font(QFontDatabase::hasFamily(QStringLiteral("Arial")) ? QStringLiteral("Arial")
                                                               : QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  setFont(font);
  setFixedSize(kClientWidth, kClientHeight);

  InfoICO = new QLabel(this);
  InfoICO->setGeometry(8, 16, 32, 32);
  InfoICO->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

  Label1 = MakeLabel(this, 48, 8, 300, 48);
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);  // so the address can be copied
  Label2 = MakeLabel(this, 72, 64, 113, 48);
  Label3 = MakeLabel(this, 200, 64, 105, 48);

  okBtn = new QPushButton(QStringLiteral("&OK"), this);
  okBtn->setGeometry(134, 121, 86, 24);
  okBtn->setDefault(true);
  okBtn->setCursor(ProgramCursor(kHandCursor));
  connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);

  FormCreate();
}

void TMssgForm::FormCreate() {
  // The frame is the desktop's, so the height set here is the window's own.
  setFixedSize(width(), kWindowHeight);
  Label2->resize(Label2->width(), height() - 130);
  Label3->resize(Label3->width(), Label2->height());
  okBtn->move(okBtn->x(), height() - 56);

  Label1->setText(Shown(QStringLiteral("You have no suitable chess fonts installed.\r"
                                       "The following fonts are available for download from:\r") +
                        QString::fromLatin1(kChessFontsPage)));
  QString faces;
  QString files;
  for (const CatalogueFont& font : FontCatalogue) {
    faces += Latin1(font.face) + QChar('\r');
    files += Latin1(font.file) + QChar('\r');
  }
  Label2->setText(Shown(faces));
  Label3->setText(Shown(files));
}

void TMssgForm::keyPressEvent(QKeyEvent* event) {
  // OK is also the cancel button: Esc presses it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    okBtn->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowNoFontsMessage(QWidget* owner) {
  TMssgForm form(owner);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    form.move(available.center() - form.rect().center());
  }
  MessageBeep(kBeepAsterisk);
  form.exec();
}
