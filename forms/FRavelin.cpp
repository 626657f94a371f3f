// SPDX-License-Identifier: Apache-2.0
// The main window's construction, layout and small handlers. The commands
// behind the menu and the buttons are in FRavelinCommands.cpp.
#include "forms/FRavelin.h"

#include <QTextDocument>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QKeySequence>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include "check/KeyEntry.h"
#include "check/View.h"
#include "core/Version.h"
#include "record/ProgramIdentity.h"
#include "record/SingleRecord.h"
#include "forms/BlockCutCopyEdit.h"
#include "forms/ElidedLabel.h"
#include "forms/FBatch.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/F_Hilfe.h"
#include "forms/LongFieldFont.h"
#include "forms/QtConvert.h"
#include "forms/Settings.h"
#include "forms/Art.h"

namespace ravelin::forms {

namespace {

constexpr int kClientWidth = 825;
constexpr int kClientHeight = 505;
constexpr int kStatusHeight = 19;
constexpr int kKeyLength = 48;
constexpr int kFrameAllowanceWidth = 8;
constexpr int kFrameAllowanceHeight = 32;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
  auto* group = Named(new QGroupBox(caption, parent), name);
  group->setGeometry(bounds);
  return group;
}

// A label sized to its text, as the layout gives only its left and top.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* label = Named(new QLabel(caption, parent), name);
  label->setTextFormat(Qt::PlainText);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// A field of the telegram view: shows what the reader found, takes no focus
// by tabbing and cannot be edited.
template <typename Field = QLineEdit>
Field* MakeViewField(QWidget* parent, const char* name, const QRect& bounds) {
  auto* field = Named(new Field(parent), name);
  field->setGeometry(bounds);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::ClickFocus);
  // Setting a text puts the cursor behind it, so a text longer than the field
  // would show its end; the view shows every text from its start.
  QObject::connect(field, &QLineEdit::textChanged, field, [field] { field->setCursorPosition(0); });
  return field;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setGeometry(bounds);
  button->setAutoDefault(false);
  return button;
}

QAction* MakeAction(QObject* parent, const char* name, const QString& caption) {
  return Named(new QAction(caption, parent), name);
}

QAction* MakeSeparator(QObject* parent, const char* name) {
  QAction* separator = MakeAction(parent, name, QString());
  separator->setSeparator(true);
  return separator;
}


}  // namespace

QString ProgramTitle(const QString& programFile) {
  // The same text the report gives as the program's identity.
  return FromLocalPath(ProgramIdentity(LocalPath(programFile)));
}

TFrmMain::TFrmMain(UiDialogs& dialogs, const QString& programFile, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      settings_(std::make_unique<Settings>(settingsFile)),
      programFile_(programFile),
      VersionMajor(kVersionMajor),
      VersionMinor(kVersionMinor) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(ProgramTitle(programFile));
  setWindowIcon(RavelinIcon());
  CreateWidgets();
  CreateActions();
  CreateMenus();
  CreateConnections();
  SetTabOrder();
  SetInitialEnabledStates();
  RestFocusOnHelp();
  FormCreate();
  setAcceptDrops(true);
  FitToScreen(screen()->availableGeometry());
}

// The help window has no parent (it is a window of its own), so it goes here.
TFrmMain::~TFrmMain() = default;

void TFrmMain::SetWindows(TDSfG_Nutzdaten* nutzdaten, TFrmInfo* info, TFHilfe* hilfe) {
  DSfG_Nutzdaten = nutzdaten;
  if (DSfG_Nutzdaten) DSfG_Nutzdaten->SetValuesSource([this] { return CheckedOpenTelegram(); });
  FrmInfo = info;
  FHilfe.reset(hilfe);
}

void TFrmMain::CreateWidgets() {
  // The layout keeps its fixed size and proportions; where the screen is too
  // small for it (a high scaling factor), the window scrolls it.
  Scroll = Named(new QScrollArea(this), "Scroll");
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setWidgetResizable(false);
  Scroll->setFocusPolicy(Qt::NoFocus);  // the tab order stays that of the layout
  auto* client = Named(new QWidget, "Client");
  client->setFixedSize(kClientWidth, kClientHeight);
  Scroll->setWidget(client);
  setCentralWidget(Scroll);

  Grp_Telegramm = MakeGroup(client, "Grp_Telegramm", QStringLiteral("DSfG-Telegramm, Eigenschaften"), {24, 0, 777, 281});

  QWidget* general = Grp_Telegramm_allg_Eigenschaften =
      MakeGroup(Grp_Telegramm, "Grp_Telegramm_allg_Eigenschaften", QStringLiteral("Allg. Eigenschaften"), {8, 24, 761, 81});
  L_Telegramm_Empfaenger = MakeLabel(general, "L_Telegramm_Empfaenger", QStringLiteral("Empfänger"), 24, 41);
  Ed_Telegramm_Empfaenger = MakeViewField(general, "Ed_Telegramm_Empfaenger", {104, 37, 33, 24});
  L_Telegramm_Absender = MakeLabel(general, "L_Telegramm_Absender", QStringLiteral("Absender"), 176, 41);
  Ed_Telegramm_Absender = MakeViewField(general, "Ed_Telegramm_Absender", {248, 37, 33, 24});
  L_Telegramm_AbsenderKennung =
      MakeLabel(general, "L_Telegramm_AbsenderKennung", QStringLiteral("Absender-Kennung"), 320, 41);
  Ed_Telegramm_AbsenderKennung = MakeViewField(general, "Ed_Telegramm_AbsenderKennung", {448, 37, 297, 24});

  QWidget* signature = Grp_Telegramm_Signatur =
      MakeGroup(Grp_Telegramm, "Grp_Telegramm_Signatur", QStringLiteral("Signatur"), {8, 112, 761, 161});
  Label1 = MakeLabel(signature, "Label1", QStringLiteral("erzeugt mit Schlüssel :"), 16, 32);
  L_Telegramm_Sign_Version = MakeLabel(signature, "L_Telegramm_Sign_Version", QStringLiteral("Version"), 168, 32);
  Ed_Telegramm_Sign_Version = MakeViewField(signature, "Ed_Telegramm_Sign_Version", {232, 28, 57, 24});
  L_Telegramm_Sign_Datum = MakeLabel(signature, "L_Telegramm_Sign_Datum", QStringLiteral("vom"), 304, 32);
  Ed_Telegramm_Sign_Datum = MakeViewField(signature, "Ed_Telegramm_Sign_Datum", {344, 28, 81, 24});
  L_Telegramm_Sign_Zeit = MakeLabel(signature, "L_Telegramm_Sign_Zeit", QStringLiteral("um"), 440, 32);
  Ed_Telegramm_Sign_Zeit = MakeViewField(signature, "Ed_Telegramm_Sign_Zeit", {472, 28, 89, 24});
  L_Telegramm_Sign_Teil1 = MakeLabel(signature, "L_Telegramm_Sign_Teil1", QStringLiteral("Teil 1 ( R )"), 16, 72);
  Ed_Telegramm_Sign_Teil1 = MakeViewField<BlockCutCopyEdit>(signature, "Ed_Telegramm_Sign_Teil1", {96, 66, 649, 28});
  L_Telegramm_Sign_Teil2 = MakeLabel(signature, "L_Telegramm_Sign_Teil2", QStringLiteral("Teil 2 ( S )"), 16, 120);
  Ed_Telegramm_Sign_Teil2 = MakeViewField<BlockCutCopyEdit>(signature, "Ed_Telegramm_Sign_Teil2", {96, 114, 649, 28});

  Grp_Key = MakeGroup(client, "Grp_Key", QStringLiteral("Öffentlicher Schlüssel"), {24, 296, 777, 121});
  L_PublicKey_X = MakeLabel(Grp_Key, "L_PublicKey_X", QStringLiteral("Teil 1 ( &X )"), 16, 32);
  Ed_PublicKey_X = Named(new KeyEdit(Grp_Key), "Ed_PublicKey_X");
  Ed_PublicKey_X->setGeometry(104, 26, 649, 28);
  Ed_PublicKey_X->setMaxLength(kKeyLength);
  L_PublicKey_Y = MakeLabel(Grp_Key, "L_PublicKey_Y", QStringLiteral("Teil 2 ( &Y )"), 16, 80);
  Ed_PublicKey_Y = Named(new KeyEdit(Grp_Key), "Ed_PublicKey_Y");
  Ed_PublicKey_Y->setGeometry(104, 74, 649, 28);
  Ed_PublicKey_Y->setMaxLength(kKeyLength);
  // Alt+X and Alt+Y move the focus to the key fields.
  L_PublicKey_X->setBuddy(Ed_PublicKey_X);
  L_PublicKey_Y->setBuddy(Ed_PublicKey_Y);
  L_KeyHinweis = Named(new QLabel(Grp_Key), "L_KeyHinweis");
  L_KeyHinweis->setTextFormat(Qt::PlainText);
  L_KeyHinweis->setGeometry(104, 102, 649, 17);

  Bt_CheckSignatur = MakeButton(client, "Bt_CheckSignatur", QStringLiteral("Signatur über&prüfen"), {24, 432, 193, 33});
  Bt_Abbrechen = MakeButton(client, "Bt_Abbrechen", QStringLiteral("Ab&brechen"), {312, 432, 193, 33});
  Bt_Hilfe = MakeButton(client, "Bt_Hilfe", QStringLiteral("&Hilfe"), {608, 432, 193, 33});

  Pl_StatusZeile = Named(new QFrame(client), "Pl_StatusZeile");
  Pl_StatusZeile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Pl_StatusZeile->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
  // Plain text, as paths and messages may hold "<"; a long text is drawn
  // elided in its middle and never widens the panel.
  L_StatusZeile = Named(new ElidedLabel(Pl_StatusZeile), "L_StatusZeile");
  auto* statusLayout = new QHBoxLayout(Pl_StatusZeile);
  statusLayout->setContentsMargins(3, 0, 3, 0);
  statusLayout->addWidget(L_StatusZeile);
}

void TFrmMain::CreateActions() {
  DSfG_Oeffnen = MakeAction(this, "DSfG_Oeffnen", QStringLiteral("DSfG-&Telegramm öffnen"));
  SchluesselDateiOeffnen = MakeAction(this, "SchluesselDateiOeffnen", QStringLiteral("&Schlüssel-Datei öffnen"));
  N3 = MakeSeparator(this, "N3");
  DSfG_Daten_anzeigen = MakeAction(this, "DSfG_Daten_anzeigen", QStringLiteral("Daten des DSfG-Telegramms &anzeigen"));
  Menu_Signatur_pruefen = MakeAction(this, "Menu_Signatur_pruefen", QStringLiteral("Signatur über&prüfen"));
  Mehrere_pruefen = MakeAction(this, "Mehrere_pruefen", QStringLiteral("&Mehrere Telegramme prüfen…"));
  Mehrere_pruefen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  Protokoll_speichern = MakeAction(this, "Protokoll_speichern", QStringLiteral("P&rüfprotokoll speichern…"));
  Protokoll_speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  N1 = MakeSeparator(this, "N1");
  beenden1 = MakeAction(this, "beenden1", QStringLiteral("&beenden"));
  AllgHilfe1 = MakeAction(this, "AllgHilfe1", QStringLiteral("Allg. Hilfe"));
  N2 = MakeSeparator(this, "N2");
  Info1 = MakeAction(this, "Info1", QStringLiteral("&Info"));

  DSfG_Oeffnen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  SchluesselDateiOeffnen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  beenden1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  AllgHilfe1->setShortcut(QKeySequence(Qt::Key_F1));
}

void TFrmMain::CreateMenus() {
  menuBar()->setObjectName(QStringLiteral("MainMenu"));
  Datei1 = Named(menuBar()->addMenu(QStringLiteral("&Datei")), "Datei1");
  Datei1->addAction(DSfG_Oeffnen);
  ZuletztGeoeffnet = Named(Datei1->addMenu(QStringLiteral("&Zuletzt geöffnet")), "ZuletztGeoeffnet");
  ZuletztGeoeffnet->menuAction()->setObjectName(QStringLiteral("ZuletztGeoeffnet"));
  Datei1->addActions(
      {SchluesselDateiOeffnen, N3, DSfG_Daten_anzeigen, Menu_Signatur_pruefen, Protokoll_speichern, Mehrere_pruefen, N1,
       beenden1});
  UpdateRecentMenu();
  Hilfe1 = Named(menuBar()->addMenu(QStringLiteral("H&ilfe")), "Hilfe1");
  Hilfe1->addActions({AllgHilfe1, N2, Info1});
}

void TFrmMain::CreateConnections() {
  connect(DSfG_Oeffnen, &QAction::triggered, this, &TFrmMain::DSfG_OeffnenClick);
  connect(SchluesselDateiOeffnen, &QAction::triggered, this, &TFrmMain::SchluesselDateiOeffnenClick);
  connect(DSfG_Daten_anzeigen, &QAction::triggered, this, &TFrmMain::DSfG_Daten_anzeigenClick);
  connect(Menu_Signatur_pruefen, &QAction::triggered, this, &TFrmMain::Menu_Signatur_pruefenClick);
  connect(Mehrere_pruefen, &QAction::triggered, this, &TFrmMain::Mehrere_pruefenClick);
  connect(Protokoll_speichern, &QAction::triggered, this, &TFrmMain::Protokoll_speichernClick);
  // A record tells of the key that was used: a change of key ends it.
  for (QLineEdit* key : {static_cast<QLineEdit*>(Ed_PublicKey_X), static_cast<QLineEdit*>(Ed_PublicKey_Y)})
    connect(key, &QLineEdit::textChanged, this, [this] {
      lastCheck_.reset();
      Protokoll_speichern->setEnabled(false);
    });
  connect(this, &TFrmMain::BatchRequested, this, &TFrmMain::ShowBatchWindow);
  connect(beenden1, &QAction::triggered, this, &TFrmMain::beenden1Click);
  connect(AllgHilfe1, &QAction::triggered, this, &TFrmMain::Bt_HilfeClick);
  connect(Info1, &QAction::triggered, this, &TFrmMain::Info1Click);

  connect(Bt_CheckSignatur, &QPushButton::clicked, this, &TFrmMain::Bt_CheckSignaturClick);
  connect(Bt_Abbrechen, &QPushButton::clicked, this, &TFrmMain::beenden1Click);
  connect(Bt_Hilfe, &QPushButton::clicked, this, &TFrmMain::Bt_HilfeClick);

  connect(Ed_PublicKey_X, &QLineEdit::textChanged, this, &TFrmMain::CheckKeys);
  connect(Ed_PublicKey_Y, &QLineEdit::textChanged, this, &TFrmMain::CheckKeys);
  connect(Ed_PublicKey_X, &QLineEdit::returnPressed, this, &TFrmMain::KeyFieldReturnPressed);
  connect(Ed_PublicKey_Y, &QLineEdit::returnPressed, this, &TFrmMain::KeyFieldReturnPressed);
  // The line under the key fields says why a field is not yet a key part.
  for (KeyEdit* field : {Ed_PublicKey_X, Ed_PublicKey_Y}) {
    connect(field, &QLineEdit::textChanged, this, [this] {
      L_KeyHinweis->setText(
          QString::fromStdString(KeyHints(Ed_PublicKey_X->text().toStdString(), Ed_PublicKey_Y->text().toStdString())));
    });
    // "X;Y" or a key-file line pasted into either field fills both.
    connect(field, &KeyEdit::keyPairPasted, this, [this](const QString& x, const QString& y) {
      Ed_PublicKey_X->setText(x);
      Ed_PublicKey_Y->setText(y);
    });
  }
  connect(Ed_Telegramm_Empfaenger, &QLineEdit::textChanged, this, [this] { EADR_anpassen(Ed_Telegramm_Empfaenger); });
  connect(Ed_Telegramm_Absender, &QLineEdit::textChanged, this, [this] { EADR_anpassen(Ed_Telegramm_Absender); });
}

QSize FittedWindowSize(const QSize& layout, int menuHeight, int scrollBar, const QSize& room) {
  // A scroll bar needed in one direction takes room from the other, which may
  // then need one too; two rounds settle it.
  bool horizontal = false, vertical = false;
  QSize wanted;
  for (int round = 0; round < 2; ++round) {
    wanted = QSize(layout.width() + (vertical ? scrollBar : 0), menuHeight + layout.height() + (horizontal ? scrollBar : 0));
    horizontal = wanted.width() > room.width();
    vertical = wanted.height() > room.height();
  }
  return wanted.boundedTo(room);
}

void TFrmMain::FitToScreen(const QRect& available) {
  // Before the window manager has framed the window its frame is unknown; a
  // usual title bar and border stand in for it.
  QSize frame = frameGeometry().size() - geometry().size();
  if (frame.isEmpty()) frame = QSize(kFrameAllowanceWidth, kFrameAllowanceHeight);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Scroll);
  setFixedSize(FittedWindowSize(QSize(kClientWidth, kClientHeight), menuBar()->sizeHint().height(), scrollBar,
                                available.size() - frame));
}

void TFrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (const QScreen* where = screen()) FitToScreen(where->availableGeometry());
}

void TFrmMain::SetTabOrder() {
  setTabOrder(Bt_CheckSignatur, Bt_Abbrechen);
  setTabOrder(Bt_Abbrechen, Bt_Hilfe);
  setTabOrder(Bt_Hilfe, Ed_PublicKey_X);
  setTabOrder(Ed_PublicKey_X, Ed_PublicKey_Y);
}

void TFrmMain::SetInitialEnabledStates() { ShowEnabledStates(); }

// The four 48-character fields get their fixed-width font; every other
// control keeps the desktop's font, which the window has from the start.
// Their clipboard filter is part of the field class itself.
void TFrmMain::FormCreate() {
  const QFont longFieldFont = LongFieldFont();
  for (QLineEdit* field : {static_cast<QLineEdit*>(Ed_PublicKey_X), static_cast<QLineEdit*>(Ed_PublicKey_Y),
                           static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil1), static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil2)})
    field->setFont(longFieldFont);
}

void TFrmMain::SetKeyEntryEnabled(bool flag) {
  const bool keyFieldHadFocus = focusWidget() == Ed_PublicKey_X || focusWidget() == Ed_PublicKey_Y;
  Ed_PublicKey_X->setEnabled(flag);
  Ed_PublicKey_Y->setEnabled(flag);
  L_PublicKey_X->setEnabled(flag);
  L_PublicKey_Y->setEnabled(flag);
  if (!flag && keyFieldHadFocus) RestFocusOnHelp();
}

void TFrmMain::SetCheckEnabled(bool enabled) {
  const bool checkHadFocus = focusWidget() == Bt_CheckSignatur;
  Bt_CheckSignatur->setEnabled(enabled);
  Menu_Signatur_pruefen->setEnabled(enabled);
  if (!enabled && checkHadFocus) RestFocusOnHelp();
}

// Qt hands the focus of a control that is disabled to the next one in the tab
// order, which is "Abbrechen" while the check is disabled: one Space would end
// the program. The help button is the harmless place to rest.
void TFrmMain::RestFocusOnHelp() { Bt_Hilfe->setFocus(Qt::OtherFocusReason); }

// Return in a key field runs the check once it is possible.
void TFrmMain::KeyFieldReturnPressed() {
  if (Bt_CheckSignatur->isEnabled()) Bt_CheckSignatur->click();
}


// Bus address letters use the German variant of ISO 646, where "[", "\" and
// "]" stand for the umlauts. Only the display changes; the telegram keeps its byte.
void TFrmMain::EADR_anpassen(QLineEdit* field) {
  // A 7-bit national letter shows as the view shows it (DisplayAddress).
  const QString text = field->text();
  if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() > 0x7E) return;
  const QString shown = Text(DisplayAddress(static_cast<char>(text.at(0).unicode())));
  if (shown != text.left(1)) field->setText(shown);
}

// The line draws a long text elided in its middle; the tool tip holds it whole.
void TFrmMain::SetStatus(const QString& text) {
  L_StatusZeile->setText(text);
  L_StatusZeile->setToolTip(Qt::convertFromPlainText(text));  // the text may name a file that looks like HTML
}

void TFrmMain::beenden1Click() { close(); }

void TFrmMain::closeEvent(QCloseEvent* event) {
  // A check of the batch window that runs or was never saved is not given up
  // without a word; everything else ends at once.
  if (FrmBatch && !FrmBatch->MayDiscardCheck()) {
    event->ignore();
    return;
  }
  // The program ends with its main window, even while the help window is open.
  event->accept();
  QCoreApplication::quit();
}

}  // namespace ravelin::forms
