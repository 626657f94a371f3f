// SPDX-License-Identifier: Apache-2.0
// The batch window: construction, the inputs and the key, the run (on
// BatchRun's worker threads), and the record of the check.
#include "forms/FBatch.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "record/CompletenessReport.h"
#include "record/Csv.h"
#include "record/ValuesExport.h"
#include "check/Folder.h"
#include "check/Keys.h"
#include "check/Messages.h"
#include "core/MessageError.h"
#include "core/OutputTarget.h"
#include "forms/Art.h"
#include "forms/BatchExport.h"
#include "forms/BatchModel.h"
#include "forms/BatchRun.h"
#include "forms/QtConvert.h"
#include "forms/Settings.h"
#include "forms/UiDialogs.h"
#include "forms/WindowKeys.h"

namespace ravelin::forms {

namespace {

const QString kCaption = QStringLiteral("Mehrere Telegramme prüfen");
const QString kAddFilesTitle = QStringLiteral("DSfG-Dateien hinzufügen");
const QString kAddFolderTitle = QStringLiteral("Ordner mit DSfG-Dateien hinzufügen");
const QString kKeyFileTitle = QStringLiteral("Schlüssel-Dateien hinzufügen");
const QString kKeyFolderTitle = QStringLiteral("Ordner mit Schlüssel-Dateien hinzufügen");
const QString kNoFiles = QStringLiteral("Es sind keine Telegramm-Dateien in der Liste.");
const QString kNoKeyFile = QStringLiteral("Bitte eine Schlüssel-Datei oder einen Schlüssel-Ordner hinzufügen.");
const QString kNoKeyInRegister = QStringLiteral("Keine Datei des Schlüssel-Registers enthält einen gültigen Schlüssel.");
const QString kRegisterEmpty = QStringLiteral("(keine Schlüssel-Datei gewählt)");
const QString kRegisterCaption = QStringLiteral("Schlüssel-Register");
const QString kNoTelegramsInFolder = QStringLiteral("Im Ordner wurden keine DSfG-Dateien (*.DSfG) gefunden:\n%1");
const QString kEmptyFolder = QStringLiteral("Der Ordner enthält keine Dateien:\n%1");
const QString kBusy = QStringLiteral("Während der Prüfung können keine Dateien hinzugefügt werden.");
const QString kSaveFailed = QStringLiteral("Die Datei <%1> konnte nicht gespeichert werden.");
const QString kSaveRefused = QStringLiteral("Nicht gespeichert: %1");
const QString kPdfPages = QStringLiteral("PDF: Seite %1 von %2");
const QString kUnsaved = QStringLiteral("Das Prüfergebnis ist nicht gespeichert. Trotzdem beenden?");
const QString kEmptyPeriod = QStringLiteral("Der Zeitraum ist leer: sein Anfang liegt nicht vor seinem Ende.");
const QString kNoValues = QStringLiteral("Die Prüfung hat kein unversehrtes Telegramm mit Werten gefunden.");
const QString kSavedIn = QStringLiteral("%1 gespeichert in:\n%2");
const QString kValuesSaved = QStringLiteral("%1 Werte aus %2 unversehrten Telegrammen");
const QString kProgressFormat = QStringLiteral("%v von %m");
const QString kNotYetChecked = QStringLiteral("Die Vollständigkeit wird nach der Prüfung gezeigt.");
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");

// A key part as the label shows it: its ends, the whole in the tool tip.
QString Abridged(const std::string& part) {
  const QString text = QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size()));
  return text.size() <= 20 ? text : text.left(8) + QStringLiteral("…") + text.right(8);
}

// A remembered folder that is gone is no place to start a dialog in.
QString ExistingFolder(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

// Paths are shortened in their middle, so that both the folder's start and
// the file's name stay in sight.
class MiddleElided : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
  }
};

}  // namespace

TFrmBatch::TFrmBatch(UiDialogs& dialogs, const QString& programFile, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), programFile_(programFile) {
  setObjectName(QStringLiteral("FrmBatch"));
  setWindowTitle(kCaption);
  setWindowIcon(RavelinIcon());
  setAcceptDrops(true);
  model_ = new BatchModel(this);
  filter_ = new BatchFilter(this);
  filter_->setSourceModel(model_);
  run_ = new BatchRun(*model_, this);
  pdf_ = new PdfJob(this);
  CreateWidgets();
  CreateConnections();
  ClearProgress();
  UpdateStates();
  UpdateSummary();
  resize(1100, 640);
}

TFrmBatch::~TFrmBatch() {
  // The workers end before the window: nothing they hold may outlive it. A
  // PDF not yet written is given up and leaves no file.
  delete run_;
  delete pdf_;
}

bool TFrmBatch::IsRunning() const { return run_->IsRunning(); }
bool TFrmBatch::IsWritingPdf() const { return pdf_->IsRunning(); }

void TFrmBatch::CreateWidgets() {
  auto named = [](auto* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
  };

  Grp_Dateien = named(new QGroupBox(QStringLiteral("Telegramm-Dateien"), this), "Grp_Dateien");
  Bt_Dateien = named(new QPushButton(QStringLiteral("&Dateien hinzufügen…")), "Bt_Dateien");
  Bt_Ordner = named(new QPushButton(QStringLiteral("&Ordner hinzufügen…")), "Bt_Ordner");
  Cb_Unterordner = named(new QCheckBox(QStringLiteral("mit &Unterordnern")), "Cb_Unterordner");
  Cb_AlleDateien = named(new QCheckBox(QStringLiteral("&alle Dateien")), "Cb_AlleDateien");
  Cb_AlleDateien->setToolTip(QStringLiteral("Jede Datei des Ordners prüfen, nicht nur *.DSfG"));
  Bt_Leeren = named(new QPushButton(QStringLiteral("Liste &leeren")), "Bt_Leeren");
  auto* files = new QHBoxLayout(Grp_Dateien);
  files->addWidget(Bt_Dateien);
  files->addWidget(Bt_Ordner);
  files->addWidget(Cb_Unterordner);
  files->addWidget(Cb_AlleDateien);
  files->addStretch();
  files->addWidget(Bt_Leeren);

  Grp_Schluessel = named(new QGroupBox(QStringLiteral("Öffentlicher Schlüssel"), this), "Grp_Schluessel");
  Rb_SchluesselDatei = named(new QRadioButton(QStringLiteral("Schlüssel-&Register:")), "Rb_SchluesselDatei");
  Lw_Schluessel = named(new QListWidget, "Lw_Schluessel");
  Lw_Schluessel->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Lw_Schluessel->setTextElideMode(Qt::ElideMiddle);
  Lw_Schluessel->setMaximumHeight(fontMetrics().height() * 5 + 8);
  Bt_SchluesselDatei = named(new QPushButton(QStringLiteral("Schlüssel-Da&tei hinzufügen…")), "Bt_SchluesselDatei");
  Bt_SchluesselOrdner =
      named(new QPushButton(QStringLiteral("Schlüssel-Ordner hinzufü&gen…")), "Bt_SchluesselOrdner");
  Cb_SchluesselUnterordner = named(new QCheckBox(QStringLiteral("mit Unte&rordnern")), "Cb_SchluesselUnterordner");
  Cb_SchluesselUnterordner->setToolTip(QStringLiteral("Die Schlüssel-Ordner mit ihren Unterordnern lesen"));
  Bt_SchluesselEntfernen = named(new QPushButton(QStringLiteral("&Entfernen")), "Bt_SchluesselEntfernen");
  L_Register = named(new QLabel(kRegisterEmpty), "L_Register");
  L_Register->setTextFormat(Qt::PlainText);
  Bt_RegisterDetails = named(new QPushButton(QStringLiteral("Ein&zelheiten…")), "Bt_RegisterDetails");
  Rb_Hauptfenster =
      named(new QRadioButton(QStringLiteral("im &Hauptfenster eingegebener Schlüssel:")), "Rb_Hauptfenster");
  L_Hauptfenster = named(new QLabel, "L_Hauptfenster");
  L_Hauptfenster->setTextFormat(Qt::PlainText);
  Rb_SchluesselDatei->setChecked(true);
  auto* keys = new QGridLayout(Grp_Schluessel);
  auto* keyButtons = new QVBoxLayout;
  keyButtons->addWidget(Bt_SchluesselDatei);
  keyButtons->addWidget(Bt_SchluesselOrdner);
  keyButtons->addWidget(Cb_SchluesselUnterordner);
  keyButtons->addWidget(Bt_SchluesselEntfernen);
  keyButtons->addStretch();
  auto* registerRow = new QHBoxLayout;
  registerRow->addWidget(L_Register, 1);
  registerRow->addWidget(Bt_RegisterDetails);
  keys->addWidget(Rb_SchluesselDatei, 0, 0, Qt::AlignTop);
  keys->addWidget(Lw_Schluessel, 0, 1);
  keys->addLayout(keyButtons, 0, 2);
  keys->addLayout(registerRow, 1, 1, 1, 2);
  keys->addWidget(Rb_Hauptfenster, 2, 0);
  keys->addWidget(L_Hauptfenster, 2, 1, 1, 2);
  keys->setColumnStretch(1, 1);

  Bt_Pruefen = named(new QPushButton(QStringLiteral("&Prüfen")), "Bt_Pruefen");
  Bt_Abbrechen = named(new QPushButton(QStringLiteral("Ab&brechen")), "Bt_Abbrechen");
  Pb_Fortschritt = named(new QProgressBar, "Pb_Fortschritt");
  L_Tempo = named(new QLabel, "L_Tempo");
  L_Tempo->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000 Telegramme/s")));
  auto* run = new QHBoxLayout;
  run->addWidget(Bt_Pruefen);
  run->addWidget(Bt_Abbrechen);
  run->addWidget(Pb_Fortschritt, 1);
  run->addWidget(L_Tempo);

  Cb_NurFehler = named(new QCheckBox(QStringLiteral("nur &nicht unversehrte zeigen")), "Cb_NurFehler");
  Tv_Ergebnisse = named(new QTableView, "Tv_Ergebnisse");
  Tv_Ergebnisse->setModel(filter_);
  Tv_Ergebnisse->setSortingEnabled(true);
  Tv_Ergebnisse->sortByColumn(-1, Qt::AscendingOrder);  // rows in the order added until a heading is clicked
  Tv_Ergebnisse->setSelectionBehavior(QAbstractItemView::SelectRows);
  Tv_Ergebnisse->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tv_Ergebnisse->setAlternatingRowColors(true);
  Tv_Ergebnisse->setWordWrap(false);
  Tv_Ergebnisse->setItemDelegateForColumn(BatchModel::Datei, new MiddleElided(Tv_Ergebnisse));
  Tv_Ergebnisse->setItemDelegateForColumn(BatchModel::Schluessel, new MiddleElided(Tv_Ergebnisse));
  Tv_Ergebnisse->verticalHeader()->setVisible(false);
  Tv_Ergebnisse->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  QHeaderView* header = Tv_Ergebnisse->horizontalHeader();
  header->setStretchLastSection(true);
  for (int c = 0; c < BatchModel::kColumns; ++c)
    if (const int width = ColumnOf(WindowColumn(static_cast<std::size_t>(c))).windowWidth) header->resizeSection(c, width);

  L_Zusammenfassung = named(new QLabel, "L_Zusammenfassung");
  L_Zusammenfassung->setTextFormat(Qt::PlainText);
  Ed_Pruefer = named(new QLineEdit, "Ed_Pruefer");
  Ed_Bemerkung = named(new QLineEdit, "Ed_Bemerkung");
  auto* prueferLabel = new QLabel(QStringLiteral("Prüf&er:"));
  prueferLabel->setBuddy(Ed_Pruefer);
  auto* bemerkungLabel = new QLabel(QStringLiteral("Be&merkung:"));
  bemerkungLabel->setBuddy(Ed_Bemerkung);
  auto* signer = new QHBoxLayout;
  signer->addWidget(prueferLabel);
  signer->addWidget(Ed_Pruefer, 1);
  signer->addWidget(bemerkungLabel);
  signer->addWidget(Ed_Bemerkung, 2);
  Bt_Pdf = named(new QPushButton(QStringLiteral("Als PD&F speichern…")), "Bt_Pdf");
  Bt_Html = named(new QPushButton(QStringLiteral("Als HT&ML speichern…")), "Bt_Html");
  Bt_Csv = named(new QPushButton(QStringLiteral("Als &CSV exportieren…")), "Bt_Csv");
  Bt_Werte = named(new QPushButton(QStringLiteral("&Werte exportieren…")), "Bt_Werte");
  Bt_Werte->setToolTip(QStringLiteral("Die Werte der unversehrten Telegramme als CSV für eine Tabellenkalkulation"));
  Bt_Schliessen = named(new QPushButton(QStringLiteral("Schl&ießen")), "Bt_Schliessen");
  auto* record = new QHBoxLayout;
  record->addWidget(Bt_Pdf);
  record->addWidget(Bt_Html);
  record->addWidget(Bt_Csv);
  record->addWidget(Bt_Werte);
  record->addStretch();
  record->addWidget(Bt_Schliessen);

  auto* summaryRow = new QHBoxLayout;
  summaryRow->addWidget(L_Zusammenfassung, 1);
  summaryRow->addWidget(Cb_NurFehler);

  CreateCompletenessPage();
  Tab_Seiten = named(new QTabWidget(this), "Tab_Seiten");
  Tab_Seiten->setDocumentMode(true);
  Tab_Seiten->addTab(Tv_Ergebnisse, QStringLiteral("Ergebnisse"));
  Tab_Seiten->addTab(Pg_Vollstaendigkeit, QStringLiteral("Vollständigkeit"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grp_Dateien);
  layout->addWidget(Grp_Schluessel);
  layout->addLayout(run);
  layout->addWidget(Tab_Seiten, 1);
  layout->addLayout(summaryRow);
  layout->addLayout(signer);
  layout->addLayout(record);
}

// The page "Vollständigkeit": the period the next check reckons with, the
// summary, and a row per station and DEL, problems first.
void TFrmBatch::CreateCompletenessPage() {
  auto named = [](auto* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
  };
  Pg_Vollstaendigkeit = named(new QWidget, "Pg_Vollstaendigkeit");
  Cb_Zeitraum = named(new QCheckBox(QStringLiteral("nur im &Zeitraum (UTC) von")), "Cb_Zeitraum");
  Cb_Zeitraum->setToolTip(
      QStringLiteral("Anfang eingeschlossen, Ende ausgeschlossen; fehlende Werte am Anfang und am Ende zählen als Lücke. "
                     "Gilt ab der nächsten Prüfung."));
  const QDate today = QDateTime::currentDateTimeUtc().date();
  const QDate month(today.year(), today.month(), 1);
  auto dateTimeEdit = [&](const QDate& date, const char* name) {
    auto* edit = named(new QDateTimeEdit, name);
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat(kDateTimeFormat);
    edit->setCalendarPopup(true);
    edit->setDateTime(QDateTime(date, QTime(0, 0), Qt::UTC));
    return edit;
  };
  Dt_Von = dateTimeEdit(month.addMonths(-1), "Dt_Von");
  Dt_Bis = dateTimeEdit(month, "Dt_Bis");
  auto* bis = new QLabel(QStringLiteral("bis"));
  auto* nextCheck = new QLabel(QStringLiteral("(gilt ab der nächsten Prüfung)"));
  auto* period = new QHBoxLayout;
  period->addWidget(Cb_Zeitraum);
  period->addWidget(Dt_Von);
  period->addWidget(bis);
  period->addWidget(Dt_Bis);
  period->addWidget(nextCheck);
  period->addStretch();

  L_Vollstaendigkeit = named(new QLabel(kNotYetChecked), "L_Vollstaendigkeit");
  L_Vollstaendigkeit->setTextFormat(Qt::PlainText);
  L_Vollstaendigkeit->setWordWrap(true);
  L_Vollstaendigkeit->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Tw_Vollstaendigkeit = named(new QTableWidget, "Tw_Vollstaendigkeit");
  Tw_Vollstaendigkeit->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tw_Vollstaendigkeit->setSelectionBehavior(QAbstractItemView::SelectRows);
  Tw_Vollstaendigkeit->setWordWrap(true);
  Tw_Vollstaendigkeit->verticalHeader()->setVisible(false);
  Tw_Vollstaendigkeit->horizontalHeader()->setStretchLastSection(true);
  // The findings wrap within the width their column has now.
  Tw_Vollstaendigkeit->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* layout = new QVBoxLayout(Pg_Vollstaendigkeit);
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addLayout(period);
  layout->addWidget(L_Vollstaendigkeit);
  layout->addWidget(Tw_Vollstaendigkeit, 1);
  ShowCompleteness();
}

void TFrmBatch::CreateConnections() {
  connect(Bt_Dateien, &QPushButton::clicked, this, &TFrmBatch::Bt_DateienClick);
  connect(Bt_Ordner, &QPushButton::clicked, this, &TFrmBatch::Bt_OrdnerClick);
  connect(Bt_Leeren, &QPushButton::clicked, this, &TFrmBatch::Bt_LeerenClick);
  connect(Bt_SchluesselDatei, &QPushButton::clicked, this, &TFrmBatch::Bt_SchluesselDateiClick);
  connect(Bt_SchluesselOrdner, &QPushButton::clicked, this, &TFrmBatch::Bt_SchluesselOrdnerClick);
  connect(Bt_SchluesselEntfernen, &QPushButton::clicked, this, &TFrmBatch::Bt_SchluesselEntfernenClick);
  connect(Bt_RegisterDetails, &QPushButton::clicked, this, &TFrmBatch::Bt_RegisterDetailsClick);
  connect(Cb_SchluesselUnterordner, &QCheckBox::toggled, this, [this] {
    StoreKeySources();
    ReadRegister();
  });
  connect(Lw_Schluessel, &QListWidget::itemSelectionChanged, this, &TFrmBatch::UpdateStates);
  connect(Bt_Pruefen, &QPushButton::clicked, this, &TFrmBatch::Bt_PruefenClick);
  connect(Bt_Abbrechen, &QPushButton::clicked, this, &TFrmBatch::Bt_AbbrechenClick);
  connect(Bt_Pdf, &QPushButton::clicked, this, &TFrmBatch::Bt_PdfClick);
  connect(Bt_Html, &QPushButton::clicked, this, &TFrmBatch::Bt_HtmlClick);
  connect(Bt_Csv, &QPushButton::clicked, this, &TFrmBatch::Bt_CsvClick);
  connect(Bt_Werte, &QPushButton::clicked, this, &TFrmBatch::Bt_WerteClick);
  connect(Cb_Zeitraum, &QCheckBox::toggled, this, &TFrmBatch::UpdateStates);
  connect(Bt_Schliessen, &QPushButton::clicked, this, &QWidget::close);
  connect(Cb_NurFehler, &QCheckBox::toggled, filter_, &BatchFilter::SetOnlyNotIntact);
  connect(Tv_Ergebnisse, &QTableView::doubleClicked, this, &TFrmBatch::RowActivated);
  OpenOnReturn(*Tv_Ergebnisse, [this](const QModelIndex& index) { RowActivated(index); });
  connect(run_, &BatchRun::Progressed, this, &TFrmBatch::ShowProgress);
  connect(run_, &BatchRun::Finished, this, &TFrmBatch::EndRun);
  connect(pdf_, &PdfJob::Progressed, this, &TFrmBatch::ShowPdfProgress);
  connect(pdf_, &PdfJob::Finished, this, &TFrmBatch::EndPdf);
  connect(Rb_SchluesselDatei, &QRadioButton::toggled, this, &TFrmBatch::UpdateStates);
}

void TFrmBatch::SetMainKeys(std::function<MainKeys()> source) {
  mainKeys_ = std::move(source);
  RefreshMainKeys();
}

// Offers what the main window has: its key file, unless the register was
// chosen here, and its typed key.
void TFrmBatch::RefreshMainKeys() {
  if (!mainKeys_ || IsRunning()) return;
  const MainKeys keys = mainKeys_();
  const QStringList sources = KeySources();
  const bool offeredOnly = sources.isEmpty() || (sources.size() == 1 && sources.front() == offered_.keyFile);
  if (offeredOnly && sources != QStringList(keys.keyFile)) {
    Lw_Schluessel->clear();
    if (!keys.keyFile.isEmpty()) Lw_Schluessel->addItem(keys.keyFile);
    StoreKeySources();
    ReadRegister();
  }
  const bool typed = !keys.x.empty() || !keys.y.empty();
  Rb_Hauptfenster->setEnabled(typed);
  if (typed) {
    L_Hauptfenster->setText(QStringLiteral("X %1   Y %2").arg(Abridged(keys.x), Abridged(keys.y)));
    L_Hauptfenster->setToolTip(Qt::convertFromPlainText(
        QStringLiteral("X: %1\nY: %2")
            .arg(QString::fromLatin1(keys.x.data(), static_cast<qsizetype>(keys.x.size())),
                 QString::fromLatin1(keys.y.data(), static_cast<qsizetype>(keys.y.size())))));
  } else {
    L_Hauptfenster->setText(QStringLiteral("(im Hauptfenster ist kein Schlüssel eingegeben)"));
    L_Hauptfenster->setToolTip(QString());
  }
  if (!typed && Rb_Hauptfenster->isChecked()) Rb_SchluesselDatei->setChecked(true);
  // Without a key file the typed key is the one at hand.
  if (typed && Lw_Schluessel->count() == 0) Rb_Hauptfenster->setChecked(true);
  offered_ = keys;
  UpdateStates();
}

void TFrmBatch::UseSettings(Settings* settings) {
  settings_ = settings;
  if (!settings_) return;
  if (Ed_Pruefer->text().isEmpty()) Ed_Pruefer->setText(settings_->Checker());
  const QSignalBlocker blocker(Cb_SchluesselUnterordner);
  Cb_SchluesselUnterordner->setChecked(settings_->BatchKeySubfolders());
  Lw_Schluessel->clear();
  Lw_Schluessel->addItems(settings_->BatchKeySources());
  ReadRegister();
  UpdateStates();
}

QStringList TFrmBatch::KeySources() const {
  QStringList paths;
  for (int i = 0; i < Lw_Schluessel->count(); ++i) paths << Lw_Schluessel->item(i)->text();
  return paths;
}

void TFrmBatch::SetKeySources(const QStringList& paths) {
  Lw_Schluessel->clear();
  AddKeySources(paths);
}

// Appends the files and folders not yet listed and chooses the register.
void TFrmBatch::AddKeySources(const QStringList& paths) {
  const QStringList listed = KeySources();
  for (const QString& path : paths)
    if (!path.isEmpty() && !listed.contains(path) && Lw_Schluessel->findItems(path, Qt::MatchExactly).isEmpty())
      Lw_Schluessel->addItem(path);
  if (Lw_Schluessel->count() > 0) Rb_SchluesselDatei->setChecked(true);
  StoreKeySources();
  ReadRegister();
  UpdateStates();
}

void TFrmBatch::StoreKeySources() {
  if (!settings_) return;
  settings_->SetBatchKeySources(KeySources());
  settings_->SetBatchKeySubfolders(Cb_SchluesselUnterordner->isChecked());
}

static std::vector<std::string> LocalPaths(const QStringList& paths) {
  std::vector<std::string> local;
  for (const QString& path : paths) local.push_back(LocalPath(path));
  return local;
}

// Reads the register's files afresh, so that what the line says is what a
// check would take.
void TFrmBatch::ReadRegister() {
  const QStringList sources = KeySources();
  register_ = KeyRegister::Read(LocalPaths(sources), FileOrigin::Chosen, Cb_SchluesselUnterordner->isChecked());
  const QString summary = sources.isEmpty() ? kRegisterEmpty : Text(RegisterSummary(register_));
  L_Register->setText(summary);
  L_Register->setToolTip(sources.isEmpty() ? QString() : Qt::convertFromPlainText(RegisterDetails()));
  Bt_RegisterDetails->setEnabled(!sources.isEmpty());
}

// Every file with what it gave, the unusable ones, the lines past a file's
// limit and the conflicts; paths whole, as several stations keep a keys.csv each.
QString TFrmBatch::RegisterDetails() const {
  QStringList lines;
  lines << Text(RegisterSummary(register_));
  if (!register_.files().empty()) {
    lines << QString() << QStringLiteral("Dateien:");
    for (const RegisterFile& file : register_.files()) {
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
    for (const RegisterFile& file : register_.files())
      if (file.beyondLimit > 0)
        lines << (file.beyondLimit == 1 ? QStringLiteral("  %1: 1 Zeile").arg(Text(file.path))
                                        : QStringLiteral("  %1: %2 Zeilen").arg(Text(file.path)).arg(file.beyondLimit));
  }
  if (!register_.conflicts().empty()) {
    lines << QString() << QStringLiteral("Konflikte:");
    for (const KeyConflict& conflict : register_.conflicts()) lines << QStringLiteral("  ") + Text(ConflictText(register_, conflict));
  }
  return lines.join(QLatin1Char('\n'));
}

void TFrmBatch::showEvent(QShowEvent* event) {
  ReadRegister();
  RefreshMainKeys();
  QWidget::showEvent(event);
}

// Closing only hides the window: a running check goes on and a finished one
// keeps its results until they are saved or the program ends.
void TFrmBatch::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

bool TFrmBatch::MayDiscardCheck() {
  if (!HasUnsavedCheck()) return true;
  return dialogs_.Ask(this, kCaption, kUnsaved);
}

ReportFacts TFrmBatch::CurrentFacts() {
  ReportFacts facts = facts_;
  facts.checker = Ed_Pruefer->text().toStdString();
  facts.note = Ed_Bemerkung->text().toStdString();
  if (settings_) settings_->SetChecker(Ed_Pruefer->text());
  return facts;
}

void TFrmBatch::Saved() {
  saved_ = true;
}

void TFrmBatch::UpdateStates() {
  const bool running = IsRunning();
  Grp_Dateien->setEnabled(!running);
  Grp_Schluessel->setEnabled(!running);
  Bt_Pruefen->setEnabled(!running && model_->rowCount() > 0);
  Bt_Abbrechen->setEnabled(running && !run_->IsCancelling());
  const bool fromFile = Rb_SchluesselDatei->isChecked();
  Lw_Schluessel->setEnabled(fromFile);
  Bt_SchluesselDatei->setEnabled(fromFile);
  Bt_SchluesselOrdner->setEnabled(fromFile);
  Cb_SchluesselUnterordner->setEnabled(fromFile);
  Bt_SchluesselEntfernen->setEnabled(fromFile && !Lw_Schluessel->selectedItems().isEmpty());
  L_Register->setEnabled(fromFile);
  Bt_RegisterDetails->setEnabled(fromFile && Lw_Schluessel->count() > 0);
  L_Hauptfenster->setEnabled(!fromFile);
  for (QPushButton* b : {Bt_Pdf, Bt_Html, Bt_Csv, Bt_Werte}) b->setEnabled(checked_ && !running && !IsWritingPdf());
  Cb_Zeitraum->setEnabled(!running);
  Dt_Von->setEnabled(!running && Cb_Zeitraum->isChecked());
  Dt_Bis->setEnabled(!running && Cb_Zeitraum->isChecked());
}

const CompletenessResult& TFrmBatch::CompletenessOfCheck() const { return run_->CompletenessOfRun(); }

// The same section the report carries: its summary above, its rows in the
// table, problems marked; the register's keys that verified no telegram first.
void TFrmBatch::ShowCompleteness() {
  Tw_Vollstaendigkeit->clear();
  if (!checked_) {
    L_Vollstaendigkeit->setText(kNotYetChecked);
    Tw_Vollstaendigkeit->setColumnCount(0);
    Tw_Vollstaendigkeit->setRowCount(0);
    return;
  }
  const ReportSection section = CompletenessSection(run_->CompletenessOfRun());
  L_Vollstaendigkeit->setText(Text(section.summary));
  const int columns = static_cast<int>(section.headings.size());
  const int notes = static_cast<int>(section.notes.size());
  Tw_Vollstaendigkeit->setColumnCount(columns);
  Tw_Vollstaendigkeit->setRowCount(notes + static_cast<int>(section.rows.size()));
  QStringList headings;
  for (const std::string& heading : section.headings) headings << Text(heading);
  Tw_Vollstaendigkeit->setHorizontalHeaderLabels(headings);
  QFont bold = Tw_Vollstaendigkeit->font();
  bold.setBold(true);
  const QBrush problemText(QColor(0xa0, 0x10, 0x10));
  for (int n = 0; n < notes; ++n) {
    auto* item = new QTableWidgetItem(Text(section.notes[static_cast<std::size_t>(n)]));
    item->setFont(bold);
    item->setForeground(problemText);
    Tw_Vollstaendigkeit->setItem(n, 0, item);
    if (columns > 1) Tw_Vollstaendigkeit->setSpan(n, 0, 1, columns);
  }
  for (std::size_t r = 0; r < section.rows.size(); ++r) {
    const bool problem = r < section.problem.size() && section.problem[r];
    for (int c = 0; c < columns && static_cast<std::size_t>(c) < section.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(Text(section.rows[r][static_cast<std::size_t>(c)]));
      item->setToolTip(item->text());
      if (problem) {
        item->setFont(bold);
        if (c == columns - 1) item->setForeground(problemText);
      }
      Tw_Vollstaendigkeit->setItem(notes + static_cast<int>(r), c, item);
    }
  }
  // The findings take the width the others leave.
  for (int c = 0; c + 1 < columns; ++c) Tw_Vollstaendigkeit->resizeColumnToContents(c);
}

// The period of the check, none when it is not asked for; `valid` false
// (after telling the user) when it is empty.
std::optional<Period> TFrmBatch::ChosenPeriod(bool& valid) {
  valid = true;
  if (!Cb_Zeitraum->isChecked()) return std::nullopt;
  const Period period{Dt_Von->dateTime().toSecsSinceEpoch(), Dt_Bis->dateTime().toSecsSinceEpoch()};
  if (period.start >= period.end) {
    valid = false;
    Message(kEmptyPeriod);
    return std::nullopt;
  }
  return period;
}


void TFrmBatch::UpdateSummary() {
  const int rows = model_->rowCount();
  if (IsRunning() || checked_) {
    L_Zusammenfassung->setText(Text(SummaryText(model_->Summary())));
  } else {
    L_Zusammenfassung->setText(rows == 1 ? QStringLiteral("1 Datei in der Liste")
                                         : QStringLiteral("%1 Dateien in der Liste").arg(rows));
  }
}

void TFrmBatch::Message(const QString& text) { dialogs_.Message(this, kCaption, text); }

void TFrmBatch::AddInputs(const QStringList& paths) {
  if (IsRunning()) {
    Message(kBusy);
    return;
  }
  QStringList files, keyFiles;
  const FolderChoice choice{Cb_Unterordner->isChecked(), Cb_AlleDateien->isChecked()};
  for (const QString& path : paths) {
    if (!QFileInfo(path).isDir()) {
      // A key file holds no STX, so it could never be checked as a telegram:
      // it is meant for the register. A folder stays a folder of telegrams.
      (IsKeyFile(LocalPath(path), FileOrigin::Chosen) ? keyFiles : files) << path;
      continue;
    }
    try {
      const std::vector<std::string> found = ScanFolder(LocalPath(path), choice);
      if (found.empty()) Message((choice.allFiles ? kEmptyFolder : kNoTelegramsInFolder).arg(path));
      for (const std::string& file : found) files << FromLocalPath(file);
    } catch (const MessageError& error) {
      Message(Text(error.text()) + QStringLiteral(":\n") + path);
    }
  }
  if (!keyFiles.isEmpty()) AddKeySources(keyFiles);
  // A record tells of one check over one list: a longer list starts afresh,
  // once an unsaved check may be given up.
  if (checked_ && !files.isEmpty() && !MayDiscardCheck()) return;
  if (model_->AddPaths(files) > 0) {
    // The new rows have no result yet: a filter on results would hide them all.
    Cb_NurFehler->setChecked(false);
    if (checked_) {
      model_->ClearResults();
      checked_ = false;
      ClearProgress();
      ShowCompleteness();
    }
  }
  UpdateStates();
  UpdateSummary();
}

void TFrmBatch::Bt_DateienClick() {
  const QStringList files =
      dialogs_.OpenFiles(this, kAddFilesTitle, DSfGFileFilter(), DialogFolder(DialogKind::Telegrams));
  if (files.isEmpty()) return;
  RememberFolder(DialogKind::Telegrams, QFileInfo(files.front()).absolutePath());
  AddInputs(files);
}

void TFrmBatch::Bt_OrdnerClick() {
  const std::optional<QString> folder =
      dialogs_.ChooseFolder(this, kAddFolderTitle, DialogFolder(DialogKind::Telegrams));
  if (!folder) return;
  RememberFolder(DialogKind::Telegrams, *folder);
  AddInputs({*folder});
}

void TFrmBatch::Bt_LeerenClick() {
  if (IsRunning() || !MayDiscardCheck()) return;
  model_->Clear();
  checked_ = false;
  ClearProgress();
  ShowCompleteness();
  UpdateStates();
  UpdateSummary();
}

void TFrmBatch::Bt_SchluesselDateiClick() {
  const QStringList files = dialogs_.OpenFiles(this, kKeyFileTitle, KeyFileFilter(), DialogFolder(DialogKind::Keys));
  if (files.isEmpty()) return;
  RememberFolder(DialogKind::Keys, QFileInfo(files.front()).absolutePath());
  AddKeySources(files);
}

void TFrmBatch::Bt_SchluesselOrdnerClick() {
  const std::optional<QString> folder = dialogs_.ChooseFolder(this, kKeyFolderTitle, DialogFolder(DialogKind::Keys));
  if (!folder) return;
  RememberFolder(DialogKind::Keys, *folder);
  AddKeySources({*folder});
}

// With settings, the folders are those the main window's dialogs share, so
// that telegrams and keys are looked for where they were found last.
QString TFrmBatch::DialogFolder(DialogKind kind) const {
  switch (kind) {
    case DialogKind::Telegrams: return ExistingFolder(settings_ ? settings_->TelegramFolder() : lastFolder_);
    case DialogKind::Keys: return ExistingFolder(settings_ ? settings_->KeyFolder() : lastKeyFolder_);
    case DialogKind::Reports: return ExistingFolder(settings_ ? settings_->ReportFolder() : lastReportFolder_);
  }
  return QString();
}

void TFrmBatch::RememberFolder(DialogKind kind, const QString& folder) {
  switch (kind) {
    case DialogKind::Telegrams:
      lastFolder_ = folder;
      if (settings_) settings_->SetTelegramFolder(folder);
      break;
    case DialogKind::Keys:
      lastKeyFolder_ = folder;
      if (settings_) settings_->SetKeyFolder(folder);
      break;
    case DialogKind::Reports:
      lastReportFolder_ = folder;
      if (settings_) settings_->SetReportFolder(folder);
      break;
  }
}

void TFrmBatch::Bt_SchluesselEntfernenClick() {
  if (IsRunning()) return;
  for (QListWidgetItem* item : Lw_Schluessel->selectedItems()) delete item;
  StoreKeySources();
  ReadRegister();
  UpdateStates();
}

void TFrmBatch::Bt_RegisterDetailsClick() { dialogs_.Message(this, kRegisterCaption, RegisterDetails()); }

void TFrmBatch::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!IsRunning() && data && data->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFrmBatch::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (paths.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Taken once the drop is over, so that a message box does not hold up the other program.
  QTimer::singleShot(0, this, [this, paths] { AddInputs(paths); });
}

// The key of the run; false (after telling the user) when there is none.
bool TFrmBatch::ChooseKeys(KeySource& keys) {
  if (Rb_Hauptfenster->isChecked()) {
    const MainKeys main = mainKeys_ ? mainKeys_() : MainKeys();
    keys = KeySource::FromTexts(main.x, main.y);
    return true;
  }
  const QStringList sources = KeySources();
  if (sources.isEmpty()) {
    Message(kNoKeyFile);
    return false;
  }
  // Read again at every check: key files change between runs.
  ReadRegister();
  try {
    // One key file alone is refused as the main window refuses it.
    if (sources.size() == 1 && !QFileInfo(sources.front()).isDir()) {
      const QString& path = sources.front();
      try {
        keys = KeySource::FromFile(LocalPath(path), FileOrigin::Chosen);
        return true;
      } catch (const KeyFileUnreadable&) {
        Message(Text(kOpenKeyFileFailed) + QStringLiteral(":\n") + path);
        return false;
      }
    }
    if (register_.keys().empty()) {
      QStringList lines{kNoKeyInRegister};
      for (const RegisterFile& file : register_.files()) lines << Text(UnusableFileText(file));
      if (register_.files().empty()) lines << Text(RegisterSummary(register_));
      Message(lines.join(QLatin1Char('\n')));
      return false;
    }
    keys = KeySource::FromRegister(register_);
    return true;
  } catch (const MessageError& error) {
    Message(Text(error.text()));
  } catch (...) {
    Message(Text(kOpenKeyFileFailed));
  }
  return false;
}

void TFrmBatch::Bt_PruefenClick() {
  if (IsRunning()) return;
  if (model_->rowCount() == 0) {
    Message(kNoFiles);
    return;
  }
  bool periodValid = true;
  const std::optional<Period> period = ChosenPeriod(periodValid);
  if (!periodValid) return;
  if (!MayDiscardCheck()) return;
  KeySource keys;
  if (!ChooseKeys(keys)) return;

  checkedAt_ = std::time(nullptr);
  facts_.checkedAt = CheckTimeText(checkedAt_);
  facts_.program = ProgramIdentity(LocalPath(programFile_));
  facts_.programSha256 = ProgramSha256(LocalPath(programFile_));
  facts_.keys = DescribeKeys(keys);
  facts_.period.reset();
  if (period) facts_.period = StampText(period->start) + " – " + StampText(period->end) + " UTC (Ende ausgeschlossen)";
  if (settings_) settings_->SetChecker(Ed_Pruefer->text());

  model_->ClearResults();
  checked_ = false;
  std::vector<std::string> paths;
  for (const QString& path : model_->Paths()) paths.push_back(LocalPath(path));
  Pb_Fortschritt->setRange(0, static_cast<int>(paths.size()));
  Pb_Fortschritt->setValue(0);
  Pb_Fortschritt->setFormat(kProgressFormat);
  L_Tempo->clear();
  run_->Start(std::move(paths), std::move(keys), static_cast<unsigned>(std::max(1, QThread::idealThreadCount())),
              period);
  UpdateStates();
  UpdateSummary();
  ShowCompleteness();
}

void TFrmBatch::Bt_AbbrechenClick() {
  if (!IsRunning() || run_->IsCancelling()) return;
  run_->Cancel();
  L_Tempo->setText(QStringLiteral("wird abgebrochen…"));
  UpdateStates();
}

void TFrmBatch::Drain() { run_->Drain(); }

// Before a check, and once its results are given up, the bar counts nothing.
void TFrmBatch::ClearProgress() {
  Pb_Fortschritt->setRange(0, 1);
  Pb_Fortschritt->setValue(0);
  Pb_Fortschritt->setFormat(QString());
  L_Tempo->clear();
}

void TFrmBatch::ShowProgress() {
  Pb_Fortschritt->setValue(static_cast<int>(run_->Done()));
  const double seconds = run_->Seconds();
  if (!run_->IsCancelling() && seconds > 0)
    L_Tempo->setText(QStringLiteral("%1 Telegramme/s").arg(static_cast<qlonglong>(run_->Done() / seconds)));
  UpdateSummary();
}

void TFrmBatch::EndRun() {
  checked_ = true;
  saved_ = false;
  const double seconds = run_->Seconds();
  const BatchSummary& summary = model_->Summary();
  L_Tempo->setText(seconds > 0 ? QStringLiteral("%1 Telegramme/s").arg(static_cast<qlonglong>(summary.checked() / seconds))
                               : QString());
  UpdateStates();
  UpdateSummary();
  ShowCompleteness();
  emit CheckFinished();
}

void TFrmBatch::RowActivated(const QModelIndex& index) {
  if (!index.isValid()) return;
  const int row = filter_->mapToSource(index).row();
  QByteArray x, y;
  if (const BatchResult* result = model_->ResultAt(row)) {
    x = QByteArray::fromStdString(result->keyX);
    y = QByteArray::fromStdString(result->keyY);
  }
  emit OpenTelegram(model_->PathAt(row), x, y);
}

QString TFrmBatch::SuggestedName(const QString& stem, const QString& extension) const {
  const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(checkedAt_));
  return stem + when.toString(QStringLiteral("_yyyy-MM-dd_HHmm.")) + extension;
}

std::optional<QString> TFrmBatch::AskWhereToSave(const QString& title, const QString& filter,
                                                  const QString& extension, const QString& givenStem) {
  const QString stem = !givenStem.isEmpty()                    ? givenStem
                       : extension == QLatin1String("csv") ? QStringLiteral("Pruefergebnisse")
                                                           : QStringLiteral("Pruefprotokoll");
  const QString name = SuggestedName(stem, extension);
  const QString folder = DialogFolder(DialogKind::Reports);
  const std::optional<QString> path =
      dialogs_.SaveFile(this, title, filter, folder.isEmpty() ? name : QDir(folder).filePath(name));
  if (!path) return path;
  RememberFolder(DialogKind::Reports, QFileInfo(*path).absolutePath());
  // The same places are refused as for ravelin-cli --report: never an input, a telegram or a folder.
  std::vector<std::string> inputs;
  for (const QString& input : model_->Paths()) inputs.push_back(QFile::encodeName(input).toStdString());
  for (const QString& source : KeySources()) inputs.push_back(QFile::encodeName(source).toStdString());
  for (const RegisterFile& file : register_.files()) inputs.push_back(file.path);
  if (const std::optional<std::string> refusal = OutputPathRefusal(QFile::encodeName(*path).toStdString(), inputs)) {
    Message(kSaveRefused.arg(Text(*refusal)));
    return std::nullopt;
  }
  return path;
}

void TFrmBatch::SaveText(const QString& title, const QString& filter, const QString& extension,
                         const std::string& bytes, const QString& what) {
  const std::optional<QString> path = AskWhereToSave(title, filter, extension);
  if (!path) return;
  if (!SaveBytes(*path, bytes)) {
    Message(kSaveFailed.arg(*path));
    return;
  }
  Saved();
  ConfirmSaved(what, *path);
}

void TFrmBatch::ConfirmSaved(const QString& what, const QString& path) { Message(kSavedIn.arg(what, path)); }

// A PDF of thousands of rows takes a while: it is written on a thread of its
// own while the window goes on, with the pages done in the progress line.
void TFrmBatch::Bt_PdfClick() {
  if (!checked_ || IsWritingPdf()) return;
  const std::optional<QString> path = AskWhereToSave(QStringLiteral("Prüfprotokoll als PDF speichern"),
                                                     QStringLiteral("PDF-Dokument|*.pdf"), QStringLiteral("pdf"));
  if (!path) return;
  // The painted report carries the completeness right after the summary per station.
  ReportFacts facts = CurrentFacts();
  facts.afterStations.push_back(CompletenessDocumentSection(CompletenessSection(run_->CompletenessOfRun())));
  pdf_->Start(*path, std::move(facts), model_->Results());
  L_Tempo->setText(QStringLiteral("PDF wird geschrieben…"));
  UpdateStates();
}

void TFrmBatch::ShowPdfProgress(int pagesDone, int pages) { L_Tempo->setText(kPdfPages.arg(pagesDone).arg(pages)); }

void TFrmBatch::EndPdf(bool ok, const QString& path) {
  UpdateStates();
  if (ok) {
    Saved();
    ConfirmSaved(QStringLiteral("Prüfprotokoll als PDF"), path);
  } else {
    Message(kSaveFailed.arg(path));
  }
  emit PdfWritten(ok);
}

void TFrmBatch::Bt_HtmlClick() {
  if (!checked_) return;
  SaveText(QStringLiteral("Prüfprotokoll als HTML speichern"), QStringLiteral("HTML-Seite|*.html"),
           QStringLiteral("html"),
           ReportHtml(CurrentFacts(), model_->Results(), {CompletenessSection(run_->CompletenessOfRun()).html}),
           QStringLiteral("Prüfprotokoll als HTML"));
}

void TFrmBatch::Bt_CsvClick() {
  if (!checked_) return;
  // Every row, whatever the filter shows.
  const std::vector<BatchResult> results = model_->Results();
  SaveText(QStringLiteral("Ergebnisse als CSV exportieren"), QStringLiteral("CSV-Datei|*.csv"), QStringLiteral("csv"),
           BatchCsv(results, CsvFor::Spreadsheet),
           (results.size() == 1 ? QStringLiteral("1 Ergebnis") : QStringLiteral("%1 Ergebnisse").arg(results.size())) +
               QStringLiteral(" als CSV"));
}

// The values of the intact telegrams of the last check, in their order, in
// the spreadsheet form of the CSV.
void TFrmBatch::Bt_WerteClick() {
  if (!checked_) return;
  const std::vector<CheckedTelegram>& telegrams = run_->IntactTelegrams();
  std::string csv = ValuesCsvHead(CsvFor::Spreadsheet);
  std::size_t values = 0;
  for (const CheckedTelegram& telegram : telegrams)
    for (const ValueRow& row : ValueRows(telegram, ValuesOf::Intact)) {
      csv += ValuesCsvLine(row, CsvFor::Spreadsheet);
      ++values;
    }
  if (values == 0) {
    Message(kNoValues);
    return;
  }
  const std::optional<QString> path = AskWhereToSave(QStringLiteral("Werte exportieren"), QStringLiteral("CSV-Datei|*.csv"),
                                                     QStringLiteral("csv"), QStringLiteral("Werte"));
  if (!path) return;
  if (!SaveBytes(*path, csv)) {
    Message(kSaveFailed.arg(*path));
    return;
  }
  ConfirmSaved(kValuesSaved.arg(values).arg(telegrams.size()), *path);
}

}  // namespace ravelin::forms
