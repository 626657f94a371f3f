// SPDX-License-Identifier: Apache-2.0
#include "forms/F_Hilfe.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "forms/Art.h"
#include "forms/HelpSections.h"
#include "record/CompletenessHelp.h"

namespace ravelin::forms {

// Starts from FirstHelpLines and appends five sections in this order: signature, batch, key
// register, completeness, chart. Each section's text is split at its line feeds into one entry per
// line, and the caller joins the whole list with line feeds again.
QStringList TFHilfe::HelpLines() {
  QStringList lines = FirstHelpLines();
  for (const char* section :
       {kSignatureHelpSection, kBatchHelpSection, kKeyRegisterHelpSection, kCompletenessHelpText, kChartHelpSection}) {
    // Two empty entries, which after the join leave two blank lines between the text before and
    // the section's first line.
    lines << QString() << QString();
    QString text = QString::fromUtf8(section);
    // Only one trailing line feed is dropped, because split would otherwise add an empty last
    // entry: "a", line feed, "b", line feed gives "a", "b", "" instead of "a", "b".
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    lines << text.split(QLatin1Char('\n'));
  }
  return lines;
}

QStringList TFHilfe::FirstHelpLines() {
  return {
      QString(),
      QStringLiteral(" Ravelin"),
      QString(),
      QStringLiteral(" Programm, um signierte DSfG-Telegramme zu überprüfen."),
      QString(),
      QStringLiteral(" Grundsätzliche Abfolge:"),
      QString(),
      QStringLiteral(" 1. signiertes DSfG-Telegramm (muss als Datei vorliegen) öffnen"),
      QString(),
      QStringLiteral(" 2. öffentliche Schlüssel dazu eintragen,"),
      QStringLiteral("      - entweder per Cut & Paste,"),
      QStringLiteral("      - per Hand eintippen oder"),
      QStringLiteral("      - aus Datei einlesen."),
      QStringLiteral("     Falls eine Datei vorliegt, muss sie folgenden Aufbau besitzen"),
      QStringLiteral("     <EADR des Absenders>;<Absenderkennung>;<Key_x>;<Key_y>;"),
      QStringLiteral("     Leerzeichen und Tabulatoren stören nicht."),
      QStringLiteral("     In der Datei können in mehreren Zeilen auch die Schlüssel für verschiedene"),
      QStringLiteral("     Absender-EADRs eingetragen sein. Das Programm sucht sich je nach untersuchtem"),
      QStringLiteral("     Telegramm die richtigen Schlüssel heraus: nach der EADR, dann nach der"),
      QStringLiteral("     Absenderkennung, die die Station nennt (siehe \"Schlüssel-Register\")."),
      QString(),
      QStringLiteral(" 3. Signatur überprüfen."),
      QStringLiteral("     Mögliche Ergebnisse:"),
      QStringLiteral("      - Signatur des DSfG-Telegramms ist i.O., Telegramm ist unversehrt."),
      QStringLiteral("      - Signatur ist falsch (FALSCH): ein Schlüssel dieser Station passt nicht,"),
      QStringLiteral("        das Telegramm ist verfälscht oder der Schlüssel falsch."),
      QStringLiteral("      - öffentliche Schlüssel sind ungültig, evtl. Eingabefehler."),
      QString(),
      QString(),
      QStringLiteral("Tipp: In der Statuszeile am unteren Rand des Fensters wird jeweils dargestellt,"),
      QStringLiteral("           welche Aktion zuletzt ausgeführt wurde."),
  };
}

namespace {
// Between the two frames, so that their edges do not touch.
constexpr int kGap = 8;
// Client size of the help window; ShowBeside shrinks it to what the screen leaves after the frame.
const QSize kHelpSize(653, 593);
}  // namespace

// QRect::right() is the last pixel inside, so right() + 1 is the first one outside. Example: main
// frame from 0 to 799, help frame 653 wide, area from 0 to 1919: 800 + 8 + 653 = 1461 fits, so x =
// 808. With the area ending at 1279 neither side fits (0 - 8 - 653 is off the left), and x =
// max(0, 1280 - 653) = 627.
QPoint HelpWindowPosition(const QRect& mainFrame, const QSize& helpFrame, const QRect& available) {
  int x;
  if (mainFrame.right() + 1 + kGap + helpFrame.width() <= available.right() + 1)
    x = mainFrame.right() + 1 + kGap;
  else if (mainFrame.left() - kGap - helpFrame.width() >= available.left())
    x = mainFrame.left() - kGap - helpFrame.width();
  else
    x = std::max(available.left(), available.right() + 1 - helpFrame.width());
  // min lifts the window so that its bottom edge stays in the area, and max then keeps its top
  // edge there; a window taller than the area is placed at the area's top.
  const int y = std::max(available.top(), std::min(mainFrame.top(), available.bottom() + 1 - helpFrame.height()));
  return {x, y};
}

// A window without parent (Qt::Window): the window manager keeps no window
// above another, as it does for a dialog tied to its owner.
TFHilfe::TFHilfe(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FHilfe"));
  setWindowTitle(QStringLiteral("Hilfe"));
  setWindowIcon(RavelinIcon());
  setWindowModality(Qt::NonModal);
  resize(kHelpSize);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  // The lines wrap at the window's width, which the user may change: the text never scrolls sideways.
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Words too long for the width are broken as well, so no line needs the horizontal scroll bar,
  // which is switched off below.
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Memo1->setPlainText(HelpLines().join(QLatin1Char('\n')));

  auto* layout = new QVBoxLayout(this);
  // No margins: the memo fills the window, so resizing the window changes the width the text wraps
  // at.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
}

void TFHilfe::ShowBeside(const QWidget& main) {
  if (!isVisible()) {
    // Before its first showing the help window has no frame yet; the main
    // window's frame tells how much the window manager adds.
    const QRect mainFrame = main.frameGeometry();
    const QRect mainClient = main.geometry();
    // What the window manager adds around the main window, taken as what it will add around the
    // help window.
    const QSize decoration = mainFrame.size() - mainClient.size();
    const QScreen* screen = main.screen();
    // Without a screen, the main window's own frame serves as the area.
    const QRect available = screen ? screen->availableGeometry() : mainFrame;
    // On a small or highly scaled screen the window opens smaller; its text wraps and scrolls.
    resize(kHelpSize.boundedTo(available.size() - decoration));
    // size() + decoration is the frame size, which HelpWindowPosition expects.
    move(HelpWindowPosition(mainFrame, size() + decoration, available));
  }
  // A window that is already shown keeps its place and size; it is only shown, raised and given
  // focus.
  show();
  raise();
  activateWindow();
}

void TFHilfe::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape closes the window; Escape with a modifier and every other key go on to
  // QWidget's handling.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace ravelin::forms
