// SPDX-License-Identifier: Apache-2.0
// The batch window: construction and wiring of its parts, the list of
// telegram files, the run (on BatchRun's worker threads), and what is handed
// to the export controller.
#include "forms/FBatch.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "check/Folder.h"
#include "check/Keys.h"
#include "core/MessageError.h"
#include "forms/Art.h"
#include "forms/BatchModel.h"
#include "forms/BatchRun.h"
#include "forms/CompletenessPage.h"
#include "forms/ExportController.h"
#include "forms/QtConvert.h"
#include "forms/Settings.h"
#include "forms/UiDialogs.h"
#include "forms/WindowKeys.h"
#include "record/Csv.h"

namespace ravelin::forms {

namespace {

const QString kCaption = QStringLiteral("Mehrere Telegramme prüfen");
const QString kAddFilesTitle = QStringLiteral("DSfG-Dateien hinzufügen");
const QString kAddFolderTitle = QStringLiteral("Ordner mit DSfG-Dateien hinzufügen");
const QString kNoFiles = QStringLiteral("Es sind keine Telegramm-Dateien in der Liste.");
const QString kNoTelegramsInFolder = QStringLiteral("Im Ordner wurden keine DSfG-Dateien (*.DSfG) gefunden:\n%1");
const QString kEmptyFolder = QStringLiteral("Der Ordner enthält keine Dateien:\n%1");
const QString kBusy = QStringLiteral("Während der Prüfung können keine Dateien hinzugefügt werden.");
const QString kUnsaved = QStringLiteral("Das Prüfergebnis ist nicht gespeichert. Trotzdem beenden?");
const QString kEmptyPeriod = QStringLiteral("Der Zeitraum ist leer: sein Anfang liegt nicht vor seinem Ende.");
// QProgressBar replaces %v with the value and %m with the maximum, e.g. "3 von 10".
const QString kProgressFormat = QStringLiteral("%v von %m");

// Paths are shortened in their middle, so that both the folder's start and
// the file's name stay in sight.
class MiddleElided : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Lets the base class fill the option first, then changes only the elide mode.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
  }
};

}  // namespace

// Order matters. The model comes before the filter and the run, which both use it. The export
// controller gets folders_ and the window, and its Inputs lambda is called only when saving, after
// CreateWidgets has created Grp_Schluessel. Connections come after the widgets they name. The
// initial state is applied last.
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
  export_ = new ExportController(dialogs_, kCaption, folders_, *this, [this] { return Inputs(); });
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
  delete export_;
}

bool TFrmBatch::IsRunning() const { return run_->IsRunning(); }
bool TFrmBatch::IsWritingPdf() const { return export_->IsWritingPdf(); }
const KeyRegister& TFrmBatch::Register() const { return Grp_Schluessel->Register(); }
QStringList TFrmBatch::KeySources() const { return Grp_Schluessel->KeySources(); }
void TFrmBatch::SetKeySources(const QStringList& paths) { Grp_Schluessel->SetKeySources(paths); }
void TFrmBatch::SetMainKeys(std::function<MainKeys()> source) { Grp_Schluessel->SetMainKeys(std::move(source)); }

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

  Grp_Schluessel = new KeyRegisterPanel(dialogs_, kCaption, folders_);

  Bt_Pruefen = named(new QPushButton(QStringLiteral("&Prüfen")), "Bt_Pruefen");
  Bt_Abbrechen = named(new QPushButton(QStringLiteral("Ab&brechen")), "Bt_Abbrechen");
  Pb_Fortschritt = named(new QProgressBar, "Pb_Fortschritt");
  L_Tempo = named(new QLabel, "L_Tempo");
  // The width of the longest expected speed text keeps the progress bar from jumping as the digits
  // change.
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
  // Both path columns elide in the middle; the other columns keep the default elision.
  Tv_Ergebnisse->setItemDelegateForColumn(BatchModel::Datei, new MiddleElided(Tv_Ergebnisse));
  Tv_Ergebnisse->setItemDelegateForColumn(BatchModel::Schluessel, new MiddleElided(Tv_Ergebnisse));
  Tv_Ergebnisse->verticalHeader()->setVisible(false);
  Tv_Ergebnisse->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  QHeaderView* header = Tv_Ergebnisse->horizontalHeader();
  header->setStretchLastSection(true);
  // Widths come from ColumnOf(WindowColumn(c)).windowWidth; a width of 0 leaves the section at its
  // default.
  for (int c = 0; c < BatchModel::kColumns; ++c)
    if (const int width = ColumnOf(WindowColumn(static_cast<std::size_t>(c))).windowWidth) header->resizeSection(c, width);

  L_Zusammenfassung = named(new QLabel, "L_Zusammenfassung");
  L_Zusammenfassung->setTextFormat(Qt::PlainText);
  Ed_Pruefer = named(new QLineEdit, "Ed_Pruefer");
  Ed_Bemerkung = named(new QLineEdit, "Ed_Bemerkung");
  auto* prueferLabel = new QLabel(QStringLiteral("Pr&üfer:"));
  prueferLabel->setBuddy(Ed_Pruefer);
  auto* bemerkungLabel = new QLabel(QStringLiteral("Be&merkung:"));
  bemerkungLabel->setBuddy(Ed_Bemerkung);
  auto* signer = new QHBoxLayout;
  signer->addWidget(prueferLabel);
  signer->addWidget(Ed_Pruefer, 1);
  signer->addWidget(bemerkungLabel);
  signer->addWidget(Ed_Bemerkung, 2);
  Bt_Pdf = named(new QPushButton(QStringLiteral("Als PDF &speichern…")), "Bt_Pdf");
  Bt_Html = named(new QPushButton(QStringLiteral("Als HTML spei&chern…")), "Bt_Html");
  Bt_Csv = named(new QPushButton(QStringLiteral("Als CSV e&xportieren…")), "Bt_Csv");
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

  // Created without a parent; addTab reparents it into the tab widget.
  Pg_Vollstaendigkeit = new CompletenessPage;
  Tab_Seiten = named(new QTabWidget, "Tab_Seiten");
  Tab_Seiten->setDocumentMode(true);
  Tab_Seiten->addTab(Tv_Ergebnisse, QStringLiteral("Ergebnisse"));
  Tab_Seiten->addTab(Pg_Vollstaendigkeit, QStringLiteral("Vollständigkeit"));

  // The key register above, the check and its pages below: the register can
  // be made as small as its smallest layout (a list of two lines) to give the
  // results the room; it is never hidden, so that the key of a check stays in sight.
  auto* lower = new QWidget;
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addLayout(run);
  lowerLayout->addWidget(Tab_Seiten, 1);
  Sp_Schluessel = named(new QSplitter(Qt::Vertical, this), "Sp_Schluessel");
  Sp_Schluessel->setChildrenCollapsible(false);
  Sp_Schluessel->addWidget(Grp_Schluessel);
  Sp_Schluessel->addWidget(lower);
  // Extra height goes to the lower part; the register keeps its size when the window grows.
  Sp_Schluessel->setStretchFactor(0, 0);
  Sp_Schluessel->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grp_Dateien);
  layout->addWidget(Sp_Schluessel, 1);
  layout->addLayout(summaryRow);
  layout->addLayout(signer);
  layout->addLayout(record);
}

void TFrmBatch::CreateConnections() {
  connect(Bt_Dateien, &QPushButton::clicked, this, &TFrmBatch::Bt_DateienClick);
  connect(Bt_Ordner, &QPushButton::clicked, this, &TFrmBatch::Bt_OrdnerClick);
  connect(Bt_Leeren, &QPushButton::clicked, this, &TFrmBatch::Bt_LeerenClick);
  connect(Bt_Pruefen, &QPushButton::clicked, this, &TFrmBatch::Bt_PruefenClick);
  connect(Bt_Abbrechen, &QPushButton::clicked, this, &TFrmBatch::Bt_AbbrechenClick);
  connect(Bt_Pdf, &QPushButton::clicked, this, &TFrmBatch::Bt_PdfClick);
  connect(Bt_Html, &QPushButton::clicked, this, &TFrmBatch::Bt_HtmlClick);
  connect(Bt_Csv, &QPushButton::clicked, this, &TFrmBatch::Bt_CsvClick);
  connect(Bt_Werte, &QPushButton::clicked, this, &TFrmBatch::Bt_WerteClick);
  connect(Bt_Schliessen, &QPushButton::clicked, this, &QWidget::close);
  // The filter box drives the proxy directly; the window itself does not track its state.
  connect(Cb_NurFehler, &QCheckBox::toggled, filter_, &BatchFilter::SetOnlyNotIntact);
  connect(Tv_Ergebnisse, &QTableView::doubleClicked, this, &TFrmBatch::RowActivated);
  // Return in the table opens a row as a double click does.
  OpenOnReturn(*Tv_Ergebnisse, [this](const QModelIndex& index) { RowActivated(index); });
  connect(Sp_Schluessel, &QSplitter::splitterMoved, this, [this] {
    // The state is saved on every move, and only when settings are in use.
    if (settings_) settings_->SetBatchSplitter(Sp_Schluessel->saveState());
  });
  connect(run_, &BatchRun::Progressed, this, &TFrmBatch::ShowProgress);
  connect(run_, &BatchRun::Finished, this, &TFrmBatch::EndRun);
  // Only PDF, HTML and CSV emit RecordSaved; a values export does not set saved_.
  connect(export_, &ExportController::RecordSaved, this, [this] { saved_ = true; });
  // The speed label doubles as the PDF's progress line.
  connect(export_, &ExportController::PdfProgress, L_Tempo, &QLabel::setText);
  connect(export_, &ExportController::StateChanged, this, &TFrmBatch::UpdateStates);
  connect(export_, &ExportController::PdfWritten, this, &TFrmBatch::PdfWritten);
}

// A null pointer is allowed and is handed on to the folders and the key panel; the steps after it
// are skipped. The checker's name is filled only into an empty field, so a name already typed
// stays. The splitter is restored only when a state was stored.
void TFrmBatch::UseSettings(Settings* settings) {
  settings_ = settings;
  folders_.UseSettings(settings);
  Grp_Schluessel->UseSettings(settings);
  if (!settings_) return;
  if (Ed_Pruefer->text().isEmpty()) Ed_Pruefer->setText(settings_->Checker());
  const QByteArray split = settings_->BatchSplitter();
  if (!split.isEmpty()) Sp_Schluessel->restoreState(split);
  UpdateStates();
}

void TFrmBatch::UpdateSummary() {
  // During a run and after a check, the line shows the model's summary. Otherwise it shows the
  // count, e.g. "1 Datei in der Liste" or "3 Dateien in der Liste".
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
  // Refused while running, with a message; drops and both buttons end here.
  if (IsRunning()) {
    Message(kBusy);
    return;
  }
  QStringList files, keyFiles;
  // One choice, taken from the two boxes, applies to every folder in this call.
  const FolderChoice choice{Cb_Unterordner->isChecked(), Cb_AlleDateien->isChecked()};
  for (const QString& path : paths) {
    if (!QFileInfo(path).isDir()) {
      // A key file holds no STX, so it could never be checked as a telegram:
      // it is meant for the register. A folder stays a folder of telegrams.
      (IsKeyFile(LocalPath(path), FileOrigin::Chosen) ? keyFiles : files) << path;
      continue;
    }
    // A MessageError from scanning is shown with the folder's path, and the remaining paths are
    // still handled. An empty scan gets its own message, worded by whether all files were asked
    // for.
    try {
      const std::vector<std::string> found = ScanFolder(LocalPath(path), choice);
      if (found.empty()) Message((choice.allFiles ? kEmptyFolder : kNoTelegramsInFolder).arg(path));
      for (const std::string& file : found) files << FromLocalPath(file);
    } catch (const MessageError& error) {
      Message(Text(error.text()) + QStringLiteral(":\n") + path);
    }
  }
  // Key files go to the register even if discarding the check is declined below.
  if (!keyFiles.isEmpty()) Grp_Schluessel->AddKeySources(keyFiles);
  // A record tells of one check over one list: a longer list starts afresh,
  // once an unsaved check may be given up.
  if (checked_ && !files.isEmpty() && !MayDiscardCheck()) return;
  // Only when at least one row was really added do the filter and the old results change.
  if (model_->AddPaths(files) > 0) {
    // The new rows have no result yet: a filter on results would hide them all.
    Cb_NurFehler->setChecked(false);
    // The list no longer matches the last check, so its results, progress and completeness are
    // given up.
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
      dialogs_.OpenFiles(this, kAddFilesTitle, DSfGFileFilter(), folders_.Start(BatchFolders::Kind::Telegrams));
  if (files.isEmpty()) return;
  // The folder of the first chosen file is remembered for the next dialog.
  folders_.Remember(BatchFolders::Kind::Telegrams, QFileInfo(files.front()).absolutePath());
  AddInputs(files);
}

void TFrmBatch::Bt_OrdnerClick() {
  const std::optional<QString> folder =
      dialogs_.ChooseFolder(this, kAddFolderTitle, folders_.Start(BatchFolders::Kind::Telegrams));
  if (!folder) return;
  folders_.Remember(BatchFolders::Kind::Telegrams, *folder);
  AddInputs({*folder});
}

void TFrmBatch::Bt_LeerenClick() {
  // Nothing changes while running or when giving up an unsaved check is declined.
  if (IsRunning() || !MayDiscardCheck()) return;
  model_->Clear();
  checked_ = false;
  ClearProgress();
  ShowCompleteness();
  UpdateStates();
  UpdateSummary();
}

void TFrmBatch::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only while idle and only when it carries local paths.
  if (!IsRunning() && !DroppedLocalPaths(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    event->ignore();
}

// The drop is not checked for a running check; AddInputs refuses with kBusy if one has started in
// the meantime.
void TFrmBatch::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedLocalPaths(event->mimeData());
  if (paths.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Taken once the drop is over, so that a message box does not hold up the other program.
  QTimer::singleShot(0, this, [this, paths] { AddInputs(paths); });
}

void TFrmBatch::Bt_PruefenClick() {
  // The guards run in this order: running, empty list, empty period, unsaved check, key choice.
  // Any of them returning leaves the previous results as they are.
  if (IsRunning()) return;
  if (model_->rowCount() == 0) {
    Message(kNoFiles);
    return;
  }
  bool emptyPeriod = false;
  const std::optional<Period> period = Pg_Vollstaendigkeit->ChosenPeriod(emptyPeriod);
  if (emptyPeriod) {
    Message(kEmptyPeriod);
    return;
  }
  if (!MayDiscardCheck()) return;
  RunKeys keys;
  if (!Grp_Schluessel->ChooseKeys(keys)) return;

  RunOptions options;
  // idealThreadCount can be below 1 when the count is unknown; std::max keeps at least one worker.
  options.threads = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
  options.completeness = true;
  options.period = period;
  options.programFile = LocalPath(programFile_);
  // The same time stamp names the check in the run and in the file names offered by the export
  // controller.
  options.checkedAt = std::time(nullptr);
  options.checker = Ed_Pruefer->text().toStdString();
  options.note = Ed_Bemerkung->text().toStdString();
  export_->SetCheckedAt(options.checkedAt);
  if (settings_) settings_->SetChecker(Ed_Pruefer->text());

  // checked_ is set false before the start, so the save buttons stay disabled until EndRun.
  model_->ClearResults();
  checked_ = false;
  // The rows as listed: a folder among them (with "alle Dateien") is a row of its own, not expanded.
  std::vector<RunInput> inputs;
  for (const QString& path : model_->Paths()) inputs.push_back({LocalPath(path), nullptr, FileOrigin::Chosen});
  // The bar counts inputs, e.g. 250 rows give "0 von 250" at the start.
  Pb_Fortschritt->setRange(0, static_cast<int>(inputs.size()));
  Pb_Fortschritt->setValue(0);
  Pb_Fortschritt->setFormat(kProgressFormat);
  L_Tempo->clear();
  // UpdateStates runs after Start so that IsRunning is already true. ShowCompleteness with
  // checked_ false puts the page back to waiting.
  run_->Start(std::move(inputs), std::move(keys), std::move(options));
  UpdateStates();
  UpdateSummary();
  ShowCompleteness();
}

void TFrmBatch::Bt_AbbrechenClick() {
  // One button serves both: while a PDF is being written it cancels only that.
  if (IsWritingPdf()) {
    export_->CancelPdf();
    return;
  }
  // Ignores a second click while a cancel is already under way.
  if (!IsRunning() || run_->IsCancelling()) return;
  run_->Cancel();
  L_Tempo->setText(QStringLiteral("wird abgebrochen…"));
  UpdateStates();
}

void TFrmBatch::Drain() { run_->Drain(); }

// Before a check, and once its results are given up, the bar counts nothing.
void TFrmBatch::ClearProgress() {
  // A range of 0..1 at value 0 with no format shows an empty bar instead of "0 von 0".
  Pb_Fortschritt->setRange(0, 1);
  Pb_Fortschritt->setValue(0);
  Pb_Fortschritt->setFormat(QString());
  L_Tempo->clear();
}

void TFrmBatch::ShowProgress() {
  // The speed is the whole number of done / seconds, e.g. 1500 in 2.0 s gives "750 Telegramme/s".
  // It is not updated while cancelling, so "wird abgebrochen…" stays in sight.
  Pb_Fortschritt->setValue(static_cast<int>(run_->Done()));
  const double seconds = run_->Seconds();
  if (!run_->IsCancelling() && seconds > 0)
    L_Tempo->setText(QStringLiteral("%1 Telegramme/s").arg(static_cast<qlonglong>(run_->Done() / seconds)));
  UpdateSummary();
}

void TFrmBatch::EndRun() {
  // Set also after a cancel, so the results of a cancelled run can be saved. saved_ false makes
  // the new results count as unsaved.
  checked_ = true;
  saved_ = false;
  const double seconds = run_->Seconds();
  const BatchSummary& summary = model_->Summary();
  // The final speed uses the summary's checked count rather than run_->Done().
  L_Tempo->setText(seconds > 0 ? QStringLiteral("%1 Telegramme/s").arg(static_cast<qlonglong>(summary.checked() / seconds))
                               : QString());
  UpdateStates();
  UpdateSummary();
  ShowCompleteness();
  emit CheckFinished();
}

void TFrmBatch::RowActivated(const QModelIndex& index) {
  if (!index.isValid()) return;
  // The view shows the sorted and filtered proxy; mapToSource gives the model's row. x and y stay
  // empty when the row has no result yet.
  const int row = filter_->mapToSource(index).row();
  QByteArray x, y;
  if (const BatchResult* result = model_->ResultAt(row)) {
    x = QByteArray::fromStdString(result->keyX);
    y = QByteArray::fromStdString(result->keyY);
  }
  emit OpenTelegram(model_->PathAt(row), x, y);
}

void TFrmBatch::showEvent(QShowEvent* event) {
  // The register and the main keys are read again each time the window is shown.
  Grp_Schluessel->ReadRegister();
  Grp_Schluessel->RefreshMainKeys();
  QWidget::showEvent(event);
}

bool TFrmBatch::MayDiscardCheck() {
  if (!HasUnsavedCheck()) return true;
  return dialogs_.Ask(this, kCaption, kUnsaved);
}

// Pruefer and Bemerkung are taken as they read at save time, not at check time, and the checker is
// stored in the settings again.
ReportFacts TFrmBatch::CurrentFacts() {
  ReportFacts facts = run_->Facts();
  facts.checker = Ed_Pruefer->text().toStdString();
  facts.note = Ed_Bemerkung->text().toStdString();
  if (settings_) settings_->SetChecker(Ed_Pruefer->text());
  return facts;
}

// Telegram paths, key sources and register files, in the local spelling; the export controller
// refuses every one of them as a target.
std::vector<std::string> TFrmBatch::Inputs() const {
  std::vector<std::string> inputs;
  for (const QString& input : model_->Paths()) inputs.push_back(LocalPath(input));
  for (const QString& source : KeySources()) inputs.push_back(LocalPath(source));
  for (const RegisterFile& file : Register().files()) inputs.push_back(file.path);
  return inputs;
}

void TFrmBatch::UpdateStates() {
  const bool running = IsRunning();
  const bool writing = IsWritingPdf();
  Grp_Dateien->setEnabled(!running);
  Grp_Schluessel->SetRunning(running);
  Pg_Vollstaendigkeit->SetRunning(running);
  // Prüfen is also disabled while a PDF is being written.
  Bt_Pruefen->setEnabled(!running && !writing && model_->rowCount() > 0);
  // Cancels the check while it runs, and the PDF while it is written.
  Bt_Abbrechen->setEnabled((running && !run_->IsCancelling()) || writing);
  // Saving needs a finished check, no run and no PDF in progress.
  for (QPushButton* b : {Bt_Pdf, Bt_Html, Bt_Csv, Bt_Werte}) b->setEnabled(checked_ && !running && !writing);
}

const CompletenessResult& TFrmBatch::CompletenessOfCheck() const { return run_->CompletenessOfRun(); }

// Without a finished check the page shows kNotYetChecked.
void TFrmBatch::ShowCompleteness() { Pg_Vollstaendigkeit->Show(checked_ ? &run_->CompletenessOfRun() : nullptr); }

// The run's facts carry the completeness right after the summary per station.
void TFrmBatch::Bt_PdfClick() {
  // Repeats the button state as a guard, since the slot can be called while the state is stale.
  if (!checked_ || IsWritingPdf()) return;
  export_->SavePdf(CurrentFacts(), model_->Results());
}

void TFrmBatch::Bt_HtmlClick() {
  if (!checked_) return;
  export_->SaveHtml(ReportHtml(CurrentFacts(), model_->Results()));
}

void TFrmBatch::Bt_CsvClick() {
  if (!checked_) return;
  // Every row, whatever the filter shows.
  const std::vector<BatchResult> results = model_->Results();
  // results.size() gives the row count for the message.
  export_->SaveCsv(BatchCsv(results, CsvFor::Spreadsheet), results.size());
}

void TFrmBatch::Bt_WerteClick() {
  if (!checked_) return;
  // The values come from the run's intact telegrams.
  export_->SaveValues(run_->IntactTelegrams());
}

}  // namespace ravelin::forms
