// SPDX-License-Identifier: Apache-2.0
#include "forms/KeyRegisterPanel.h"

#include <vector>

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "check/Messages.h"
#include "forms/BatchFolders.h"
#include "forms/QtConvert.h"
#include "forms/Settings.h"
#include "forms/UiDialogs.h"

namespace ravelin::forms {

namespace {

const QString kKeyFileTitle = QStringLiteral("Schlüssel-Dateien hinzufügen");
const QString kKeyFolderTitle = QStringLiteral("Ordner mit Schlüssel-Dateien hinzufügen");
// Shown by ChooseKeys when the register is chosen but lists no source.
const QString kNoKeyFile = QStringLiteral("Bitte eine Schlüssel-Datei oder einen Schlüssel-Ordner hinzufügen.");
// L_Register's text while the list holds no source.
const QString kRegisterEmpty = QStringLiteral("(keine Schlüssel-Datei gewählt)");
const QString kRegisterCaption = QStringLiteral("Schlüssel-Register");

// A key part as the label shows it: its ends, the whole in the tool tip.
QString Abridged(const std::string& part) {
  // Latin-1 maps each byte to one character, so the text's length is the part's byte count.
  const QString text = QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size()));
  // Up to 20 characters are shown whole; longer parts keep 8 at each end, so 64 characters become
  // 8 + 1 + 8 = 17.
  return text.size() <= 20 ? text : text.left(8) + QStringLiteral("…") + text.right(8);
}

// Converts each listed path with LocalPath and keeps the list's order.
std::vector<std::string> LocalPaths(const QStringList& paths) {
  std::vector<std::string> local;
  for (const QString& path : paths) local.push_back(LocalPath(path));
  return local;
}

}  // namespace

// dialogs and folders are kept by reference and must outlive the panel. The closing UpdateStates
// sets the enabled states before any settings or main keys arrive.
KeyRegisterPanel::KeyRegisterPanel(UiDialogs& dialogs, const QString& caption, BatchFolders& folders, QWidget* parent)
    : QGroupBox(QStringLiteral("Öffentlicher Schlüssel"), parent), dialogs_(dialogs), caption_(caption), folders_(folders) {
  setObjectName(QStringLiteral("Grp_Schluessel"));
  CreateWidgets();
  connect(Bt_SchluesselDatei, &QPushButton::clicked, this, &KeyRegisterPanel::Bt_SchluesselDateiClick);
  connect(Bt_SchluesselOrdner, &QPushButton::clicked, this, &KeyRegisterPanel::Bt_SchluesselOrdnerClick);
  connect(Bt_SchluesselEntfernen, &QPushButton::clicked, this, &KeyRegisterPanel::Bt_SchluesselEntfernenClick);
  connect(Bt_RegisterDetails, &QPushButton::clicked, this, &KeyRegisterPanel::Bt_RegisterDetailsClick);
  // The subfolder choice changes which files the listed folders give, so the choice is stored and
  // the register is read again.
  connect(Cb_SchluesselUnterordner, &QCheckBox::toggled, this, [this] {
    StoreKeySources();
    ReadRegister();
  });
  connect(Lw_Schluessel, &QListWidget::itemSelectionChanged, this, &KeyRegisterPanel::UpdateStates);
  // Only the register button's signal is needed: the two radio buttons share this group box and
  // exclude each other, so checking either one toggles it.
  connect(Rb_SchluesselDatei, &QRadioButton::toggled, this, &KeyRegisterPanel::UpdateStates);
  UpdateStates();
}

void KeyRegisterPanel::CreateWidgets() {
  // Names a widget and returns it with its own type, so creation and naming fit in one expression.
  auto named = [](auto* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
  };
  Rb_SchluesselDatei = named(new QRadioButton(QStringLiteral("Schlüssel-&Register:")), "Rb_SchluesselDatei");
  Lw_Schluessel = named(new QListWidget, "Lw_Schluessel");
  Lw_Schluessel->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Lw_Schluessel->setTextElideMode(Qt::ElideMiddle);
  // Small by default, so that the results keep their room; the splitter above the pages gives it more.
  Lw_Schluessel->setMinimumHeight(fontMetrics().height() * 2 + 8);
  // At most five lines high, plus 8 pixels.
  Lw_Schluessel->setMaximumHeight(fontMetrics().height() * 5 + 8);
  Bt_SchluesselDatei = named(new QPushButton(QStringLiteral("Schlüssel-Da&tei hinzufügen…")), "Bt_SchluesselDatei");
  Bt_SchluesselOrdner =
      named(new QPushButton(QStringLiteral("Schlüssel-Ordner hinzufü&gen…")), "Bt_SchluesselOrdner");
  Cb_SchluesselUnterordner = named(new QCheckBox(QStringLiteral("mit Unt&erordnern")), "Cb_SchluesselUnterordner");
  Cb_SchluesselUnterordner->setToolTip(QStringLiteral("Die Schlüssel-Ordner mit ihren Unterordnern lesen"));
  Bt_SchluesselEntfernen = named(new QPushButton(QStringLiteral("Ent&fernen")), "Bt_SchluesselEntfernen");
  L_Register = named(new QLabel(kRegisterEmpty), "L_Register");
  L_Register->setTextFormat(Qt::PlainText);
  Bt_RegisterDetails = named(new QPushButton(QStringLiteral("Ein&zelheiten…")), "Bt_RegisterDetails");
  Rb_Hauptfenster =
      named(new QRadioButton(QStringLiteral("im &Hauptfenster eingegebener Schlüssel:")), "Rb_Hauptfenster");
  L_Hauptfenster = named(new QLabel, "L_Hauptfenster");
  L_Hauptfenster->setTextFormat(Qt::PlainText);
  Rb_SchluesselDatei->setChecked(true);

  // The buttons stand in two rows beside the list, so that the list may be
  // as low as two lines.
  auto* keyButtons = new QGridLayout;
  keyButtons->addWidget(Bt_SchluesselDatei, 0, 0);
  keyButtons->addWidget(Bt_SchluesselOrdner, 0, 1);
  keyButtons->addWidget(Cb_SchluesselUnterordner, 1, 0);
  keyButtons->addWidget(Bt_SchluesselEntfernen, 1, 1);
  // An empty third row takes the spare height, which keeps the two button rows at the top.
  keyButtons->setRowStretch(2, 1);
  auto* registerRow = new QHBoxLayout;
  registerRow->addWidget(L_Register, 1);
  registerRow->addWidget(Bt_RegisterDetails);
  auto* keys = new QGridLayout(this);
  keys->addWidget(Rb_SchluesselDatei, 0, 0, Qt::AlignTop);
  keys->addWidget(Lw_Schluessel, 0, 1);
  keys->addLayout(keyButtons, 0, 2);
  // The register summary spans the list's and the buttons' columns, below them.
  keys->addLayout(registerRow, 1, 1, 1, 2);
  keys->addWidget(Rb_Hauptfenster, 2, 0);
  keys->addWidget(L_Hauptfenster, 2, 1, 1, 2);
  keys->setColumnStretch(1, 1);
}

// Every message has the panel's window as parent and caption_ as title.
void KeyRegisterPanel::Message(const QString& text) { dialogs_.Message(window(), caption_, text); }

// The source is called again on every RefreshMainKeys; the first call happens here.
void KeyRegisterPanel::SetMainKeys(std::function<MainKeys()> source) {
  mainKeys_ = std::move(source);
  RefreshMainKeys();
}

// Does nothing without a source or while a run is going. The list follows the main window's key
// file only while it is empty or holds just the file offered last time; in that case it is
// replaced by the current file (or emptied), then stored and read. Example: the list holds
// "a.csv", offered "a.csv", and the main window now has "b.csv", so the list becomes "b.csv". A
// list with a second source is left alone.
void KeyRegisterPanel::RefreshMainKeys() {
  if (!mainKeys_ || running_) return;
  const MainKeys keys = mainKeys_();
  const QStringList sources = KeySources();
  const bool offeredOnly = sources.isEmpty() || (sources.size() == 1 && sources.front() == offered_.keyFile);
  if (offeredOnly && sources != QStringList(keys.keyFile)) {
    Lw_Schluessel->clear();
    if (!keys.keyFile.isEmpty()) Lw_Schluessel->addItem(keys.keyFile);
    StoreKeySources();
    ReadRegister();
  }
  // A key counts as typed when either coordinate is non-empty.
  const bool typed = !keys.x.empty() || !keys.y.empty();
  Rb_Hauptfenster->setEnabled(typed);
  if (typed) {
    L_Hauptfenster->setText(QStringLiteral("X %1   Y %2").arg(Abridged(keys.x), Abridged(keys.y)));
    // The tool tip holds both values whole, converted so that the line break between them survives
    // as rich text.
    L_Hauptfenster->setToolTip(Qt::convertFromPlainText(
        QStringLiteral("X: %1\nY: %2")
            .arg(QString::fromLatin1(keys.x.data(), static_cast<qsizetype>(keys.x.size())),
                 QString::fromLatin1(keys.y.data(), static_cast<qsizetype>(keys.y.size())))));
  } else {
    L_Hauptfenster->setText(QStringLiteral("(im Hauptfenster ist kein Schlüssel eingegeben)"));
    L_Hauptfenster->setToolTip(QString());
  }
  // When the typed key is gone, the choice falls back to the register.
  if (!typed && Rb_Hauptfenster->isChecked()) Rb_SchluesselDatei->setChecked(true);
  // Without a key file the typed key is the one at hand.
  if (typed && Lw_Schluessel->count() == 0) Rb_Hauptfenster->setChecked(true);
  // Kept for the next call's test of whether the list still holds only the offered file.
  offered_ = keys;
  UpdateStates();
}

// A null pointer only drops the settings. The blocker keeps the checkbox's handler from storing
// the current list over the saved sources before they are loaded below.
void KeyRegisterPanel::UseSettings(Settings* settings) {
  settings_ = settings;
  if (!settings_) return;
  const QSignalBlocker blocker(Cb_SchluesselUnterordner);
  Cb_SchluesselUnterordner->setChecked(settings_->BatchKeySubfolders());
  Lw_Schluessel->clear();
  // Saved sources are taken as they are, without the duplicate check of AddKeySources.
  Lw_Schluessel->addItems(settings_->BatchKeySources());
  ReadRegister();
  UpdateStates();
}

QStringList KeyRegisterPanel::KeySources() const {
  QStringList paths;
  for (int i = 0; i < Lw_Schluessel->count(); ++i) paths << Lw_Schluessel->item(i)->text();
  return paths;
}

// Goes through AddKeySources, so empty paths and duplicates are dropped and the sources are
// stored.
void KeyRegisterPanel::SetKeySources(const QStringList& paths) {
  Lw_Schluessel->clear();
  AddKeySources(paths);
}

void KeyRegisterPanel::AddKeySources(const QStringList& paths) {
  // listed is taken before adding, and findItems also catches a path given twice in paths itself:
  // "a", "a" adds "a" once.
  const QStringList listed = KeySources();
  for (const QString& path : paths)
    if (!path.isEmpty() && !listed.contains(path) && Lw_Schluessel->findItems(path, Qt::MatchExactly).isEmpty())
      Lw_Schluessel->addItem(path);
  // Whenever the list holds a source afterwards, even when nothing new was added, the register
  // becomes the chosen key.
  if (Lw_Schluessel->count() > 0) Rb_SchluesselDatei->setChecked(true);
  StoreKeySources();
  ReadRegister();
  UpdateStates();
}

void KeyRegisterPanel::StoreKeySources() {
  // Without settings, nothing is kept across runs.
  if (!settings_) return;
  settings_->SetBatchKeySources(KeySources());
  settings_->SetBatchKeySubfolders(Cb_SchluesselUnterordner->isChecked());
}

void KeyRegisterPanel::ReadRegister() {
  const QStringList sources = KeySources();
  // All listed files and folders are read again, folders with or without subfolders as the
  // checkbox says.
  register_ = KeyRegister::Read(LocalPaths(sources), FileOrigin::Chosen, Cb_SchluesselUnterordner->isChecked());
  L_Register->setText(sources.isEmpty() ? kRegisterEmpty : Text(RegisterSummary(register_)));
  // The tool tip carries the full details, converted from plain text.
  L_Register->setToolTip(sources.isEmpty() ? QString() : Qt::convertFromPlainText(RegisterDetails()));
  UpdateStates();
}

// Every file with what it gave, the unusable ones, the lines past a file's
// limit and the conflicts; paths whole, as several stations keep a keys.csv each.
QString KeyRegisterPanel::RegisterDetails() const {
  // Each block after the summary appears only when it has entries, and is separated from the block
  // before by an empty line.
  QStringList lines;
  lines << Text(RegisterSummary(register_));
  if (!register_.files().empty()) {
    lines << QString() << QStringLiteral("Dateien:");
    for (const RegisterFile& file : register_.files()) {
      // Unusable files are left out here and listed in their own block below.
      if (!file.usable()) continue;
      lines << QStringLiteral("  %1: %2 Schlüssel").arg(Text(file.path)).arg(file.keys);
    }
  }
  if (register_.unusableFiles() > 0) {
    lines << QString() << QStringLiteral("Unbrauchbare Dateien:");
    for (const RegisterFile& file : register_.files())
      if (!file.usable()) lines << QStringLiteral("  ") + Text(UnusableFileText(file));
  }
  if (register_.linesBeyondLimit() > 0) {
    lines << QString() << QStringLiteral("Zeilen nach dem 40. Schlüssel einer Datei, nicht gelesen:");
    // One line per file that has lines beyond the limit, with the singular for exactly one.
    for (const RegisterFile& file : register_.files())
      if (file.beyondLimit > 0)
        lines << (file.beyondLimit == 1 ? QStringLiteral("  %1: 1 Zeile").arg(Text(file.path))
                                        : QStringLiteral("  %1: %2 Zeilen").arg(Text(file.path)).arg(file.beyondLimit));
  }
  if (!register_.conflicts().empty()) {
    lines << QString() << QStringLiteral("Konflikte:");
    for (const KeyConflict& conflict : register_.conflicts())
      lines << QStringLiteral("  ") + Text(ConflictText(register_, conflict));
  }
  return lines.join(QLatin1Char('\n'));
}

void KeyRegisterPanel::Bt_SchluesselDateiClick() {
  // A cancelled dialog gives an empty list; otherwise the folder of the first chosen file is
  // remembered as the next start.
  const QStringList files =
      dialogs_.OpenFiles(window(), kKeyFileTitle, KeyFileFilter(), folders_.Start(BatchFolders::Kind::Keys));
  if (files.isEmpty()) return;
  folders_.Remember(BatchFolders::Kind::Keys, QFileInfo(files.front()).absolutePath());
  AddKeySources(files);
}

void KeyRegisterPanel::Bt_SchluesselOrdnerClick() {
  const std::optional<QString> folder =
      dialogs_.ChooseFolder(window(), kKeyFolderTitle, folders_.Start(BatchFolders::Kind::Keys));
  if (!folder) return;
  folders_.Remember(BatchFolders::Kind::Keys, *folder);
  // The folder itself becomes one source; its files are read whenever the register is read.
  AddKeySources({*folder});
}

void KeyRegisterPanel::Bt_SchluesselEntfernenClick() {
  // Removal is refused during a run, just as RefreshMainKeys refuses to change the list then.
  if (running_) return;
  // selectedItems returns a list taken before the loop, and deleting an item removes it from the
  // list widget.
  for (QListWidgetItem* item : Lw_Schluessel->selectedItems()) delete item;
  StoreKeySources();
  ReadRegister();
}

void KeyRegisterPanel::Bt_RegisterDetailsClick() { dialogs_.Message(window(), kRegisterCaption, RegisterDetails()); }

// Fills keys from the chosen source for one check and returns true when they are usable. On any
// failure it shows a message and returns false.
bool KeyRegisterPanel::ChooseKeys(RunKeys& keys) {
  RunKeySources sources;
  if (Rb_Hauptfenster->isChecked()) {
    // Without a main-key source, the typed keys are empty.
    const MainKeys main = mainKeys_ ? mainKeys_() : MainKeys();
    sources.typed = KeyTexts{main.x, main.y};
  } else {
    const QStringList paths = KeySources();
    if (paths.isEmpty()) {
      Message(kNoKeyFile);
      return false;
    }
    sources.paths = LocalPaths(paths);
    sources.subfolders = Cb_SchluesselUnterordner->isChecked();
    sources.origin = FileOrigin::Chosen;
  }
  // Read again at every check: key files change between runs. The summary
  // line is read again too, so that it tells what this check takes.
  ReadRegister();
  try {
    keys = ReadRunKeys(sources);
  } catch (...) {
    // Any exception from reading is reported as the open failure, without a path.
    Message(Text(kOpenKeyFileFailed));
    return false;
  }
  // Otherwise each refusal becomes one line of the message, prefixed by its path when it has one.
  if (keys.usable()) return true;
  QStringList lines;
  for (const KeyProblem& refusal : keys.refusals) {
    const QString text = Text(refusal.text);
    // A key file named alone that cannot be opened is named as the main window names it.
    if (refusal.path.empty() && refusal.text == kOpenKeyFileFailed && sources.paths.size() == 1)
      lines << text + QStringLiteral(":\n") + FromLocalPath(sources.paths.front());
    else
      lines << (refusal.path.empty() ? text : FromLocalPath(refusal.path) + QStringLiteral(": ") + text);
  }
  Message(lines.join(QLatin1Char('\n')));
  return false;
}

void KeyRegisterPanel::SetRunning(bool running) {
  // running_ keeps RefreshMainKeys and Remove from changing the list, and disabling the group box
  // greys out all its widgets.
  running_ = running;
  setEnabled(!running);
  UpdateStates();
}

void KeyRegisterPanel::UpdateStates() {
  // The radio choice enables one side: the register widgets or the typed key's label. Remove needs
  // a selection, and Einzelheiten needs at least one listed source.
  const bool fromFile = Rb_SchluesselDatei->isChecked();
  Lw_Schluessel->setEnabled(fromFile);
  Bt_SchluesselDatei->setEnabled(fromFile);
  Bt_SchluesselOrdner->setEnabled(fromFile);
  Cb_SchluesselUnterordner->setEnabled(fromFile);
  Bt_SchluesselEntfernen->setEnabled(fromFile && !Lw_Schluessel->selectedItems().isEmpty());
  L_Register->setEnabled(fromFile);
  Bt_RegisterDetails->setEnabled(fromFile && Lw_Schluessel->count() > 0);
  L_Hauptfenster->setEnabled(!fromFile);
}

}  // namespace ravelin::forms
