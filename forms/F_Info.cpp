// SPDX-License-Identifier: Apache-2.0
#include "forms/F_Info.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include "forms/Art.h"
#include "core/Version.h"
#include "forms/FRavelin.h"
#include "forms/QtConvert.h"
#include "record/ProgramIdentity.h"

namespace ravelin::forms {

namespace {

// The dialog has a fixed size: 513 wide and kHeight = 207 + 100 + 41 = 348 high, with the three
// bands stacked from top to bottom.
constexpr int kWidth = 513;
constexpr int kTopHeight = 207;       // the two white panels
constexpr int kIdentityHeight = 100;  // the identity's five lines (and a scroll bar) below them
constexpr int kBottomHeight = 41;
constexpr int kHeight = kTopHeight + kIdentityHeight + kBottomHeight;
// The left panel is 255 wide; the right one takes the remaining 513 - 255 = 258.
constexpr int kLeftWidth = 255;

// A raised panel at fixed bounds with a white background and black text; Qt passes a widget's
// palette on to its children, so the memos placed in it draw on white as well.
QFrame* MakeWhitePanel(QWidget* parent, const char* name, const QRect& bounds) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(bounds);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Without autoFillBackground the frame would not paint its Window colour.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  panel->setPalette(palette);
  return panel;
}

// A borderless, read-only text block with centred lines that takes no focus.
QPlainTextEdit* MakeCentredMemo(QWidget* parent, const char* name, const QStringList& lines, const QRect& bounds) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QLatin1String(name));
  memo->setGeometry(bounds);
  memo->setReadOnly(true);
  memo->setFrameStyle(QFrame::NoFrame);
  // No focus and no text interaction: these memos can be neither tabbed to nor selected, unlike
  // the identity memo.
  memo->setFocusPolicy(Qt::NoFocus);
  memo->setTextInteractionFlags(Qt::NoTextInteraction);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Margin 0, so the text fills the given bounds up to their edges.
  memo->document()->setDocumentMargin(0);
  QTextOption option = memo->document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  memo->document()->setDefaultTextOption(option);
  memo->setPlainText(lines.join(QLatin1Char('\n')));
  return memo;
}

}  // namespace

// Built with fixed geometries and no layouts. frmMain is kept by reference and read again in
// showEvent, so it must outlive the dialog.
TFrmInfo::TFrmInfo(const TFrmMain& frmMain, QWidget* parent) : QDialog(parent), frmMain_(frmMain) {
  setObjectName(QStringLiteral("FrmInfo"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowIcon(RavelinIcon());
  setModal(true);
  setFixedSize(kWidth, kHeight);
  move(354, 348);

  QFrame* left = MakeWhitePanel(this, "Pl_Info_links", {0, 0, kLeftWidth, kTopHeight});
  L_Info1 = new QLabel(QStringLiteral("Ravelin"), left);
  L_Info1->setObjectName(QStringLiteral("L_Info1"));
  QFont nameFont = L_Info1->font();
  nameFont.setBold(true);
  nameFont.setPixelSize(23);
  L_Info1->setFont(nameFont);
  L_Info1->move(51, 16);
  L_Info1->adjustSize();
  // Centred in the panel, whatever width the desktop font gives the name.
  L_Info1->move((kLeftWidth - L_Info1->width()) / 2, 16);

  // This text is replaced at the end of the constructor by the version read from frmMain; the font
  // and alignment set here remain.
  L_Info3 = new QLabel(QStringLiteral("Version ") + QLatin1String(kVersionText), left);
  L_Info3->setObjectName(QStringLiteral("L_Info3"));
  QFont versionFont = L_Info3->font();
  versionFont.setPixelSize(17);
  L_Info3->setFont(versionFont);
  L_Info3->setAlignment(Qt::AlignCenter);

  // Six lines, the fourth empty: where the program comes from and who answers questions.
  Mm_Norvak = MakeCentredMemo(left, "Mm_Norvak",
                              {QStringLiteral("Ravelin-Projekt"), QStringLiteral("Prüfwerkzeuge für DSfG"),
                               QStringLiteral("Am Messplatz 1, 00000 Gasstadt"), QString(),
                               QStringLiteral("Tel.: 00000 / 00 00 00"), QStringLiteral("Fax: 00000 / 00 00 01")},
                              {19, 112, 217, 90});

  // Starts where the left panel ends, at x = 255, and is 258 wide.
  QFrame* right = MakeWhitePanel(this, "Pl_Info_rechts", {kLeftWidth, 0, kWidth - kLeftWidth, kTopHeight});
  Norvak_Logo = new QLabel(right);
  Norvak_Logo->setObjectName(QStringLiteral("Norvak_Logo"));
  Norvak_Logo->setPixmap(RavelinLogo());
  Norvak_Logo->setGeometry(39, 12, 163, 111);
  Mm_Rechte = MakeCentredMemo(right, "Mm_Rechte",
                              {QStringLiteral("© Ravelin-Projekt"), QStringLiteral("Lizenz: Apache License 2.0")},
                              {25, 133, 210, 45});

  // The identity as plain text in a fixed-width font, to be selected and
  // copied: the SHA-256 is compared digit by digit with a published one.
  QFrame* identity = MakeWhitePanel(this, "Pl_Info_Identitaet", {0, kTopHeight, kWidth, kIdentityHeight});
  Mm_Identitaet = new QPlainTextEdit(identity);
  Mm_Identitaet->setObjectName(QStringLiteral("Mm_Identitaet"));
  // Inset 6 pixels left and right and 4 at the top: 513 - 12 = 501 wide and 100 - 8 = 92 high.
  Mm_Identitaet->setGeometry(6, 4, kWidth - 12, kIdentityHeight - 8);
  Mm_Identitaet->setReadOnly(true);
  Mm_Identitaet->setFrameStyle(QFrame::NoFrame);
  // Read-only but selectable by mouse and keyboard, so any part of it can be copied with the usual
  // keys.
  Mm_Identitaet->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // No wrapping keeps each identity line whole; only the vertical scroll bar is switched off.
  Mm_Identitaet->setLineWrapMode(QPlainTextEdit::NoWrap);
  Mm_Identitaet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Mm_Identitaet->document()->setDocumentMargin(2);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(11);
  Mm_Identitaet->setFont(fixed);

  auto* bottom = new QFrame(this);
  bottom->setObjectName(QStringLiteral("Pl_Info_unten"));
  // The bottom strip starts at 348 - 41 = 307.
  bottom->setGeometry(0, kHeight - kBottomHeight, kWidth, kBottomHeight);
  Bt_OK = new QPushButton(QStringLiteral("OK"), bottom);
  Bt_OK->setObjectName(QStringLiteral("Bt_OK"));
  Bt_OK->setGeometry(208, 8, 97, 25);
  // As the default button, OK is pressed by Enter anywhere in the dialog.
  Bt_OK->setDefault(true);
  connect(Bt_OK, &QPushButton::clicked, this, &TFrmInfo::Bt_OKClick);
  Bt_Kopieren = new QPushButton(QStringLiteral("Kopieren"), bottom);
  Bt_Kopieren->setObjectName(QStringLiteral("Bt_Kopieren"));
  // Right-aligned: 513 - 8 - 97 = 408, which leaves 8 pixels to the dialog's edge.
  Bt_Kopieren->setGeometry(kWidth - 8 - 97, 8, 97, 25);
  connect(Bt_Kopieren, &QPushButton::clicked, this, &TFrmInfo::Bt_KopierenClick);

  // The version from frmMain is shown as major.minor. adjustSize measures the new text, and the
  // label is then centred in the left panel at y = 68; for example, a label 100 pixels wide goes
  // to x = (255 - 100) / 2 = 77.
  L_Info3->setText(QString::asprintf("Version %d.%d", frmMain.GetVersionMajor(), frmMain.GetVersionMinor()));
  L_Info3->adjustSize();
  L_Info3->move((kLeftWidth - L_Info3->width()) / 2, 68);
}

// accept closes the modal dialog with the Accepted result.
void TFrmInfo::Bt_OKClick() { accept(); }

// Copies the whole identity text, whatever part of it is selected.
void TFrmInfo::Bt_KopierenClick() { QApplication::clipboard()->setText(Mm_Identitaet->toPlainText()); }

void TFrmInfo::showEvent(QShowEvent* event) {
  // The text is filled only while the memo is empty, so the program file is hashed at the first
  // showing and later showings reuse it. An empty result is tried again at the next showing.
  if (Mm_Identitaet->toPlainText().isEmpty()) {
    const std::string text = IdentityText("ravelin", LocalPath(frmMain_.ProgramFile()));
    // Without the last line feed, so that the copy ends with the digits.
    Mm_Identitaet->setPlainText(FromLocalPath(text).trimmed());
  }
  QDialog::showEvent(event);
}

}  // namespace ravelin::forms
