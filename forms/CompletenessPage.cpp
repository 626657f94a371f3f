// SPDX-License-Identifier: Apache-2.0
#include "forms/CompletenessPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "forms/QtConvert.h"
#include "record/CompletenessReport.h"

namespace ravelin::forms {

namespace {

// Shown in the label while no check has ended; Show(nullptr) puts it back.
const QString kNotYetChecked = QStringLiteral("Die Vollständigkeit wird nach der Prüfung gezeigt.");
// Minutes are the finest step shown, and both edits start at 00:00, so a period is chosen in whole
// minutes unless the seconds were set some other way.
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");
// Marks the rows the filter "nur Auffälligkeiten" keeps.
constexpr int kFindingRole = Qt::UserRole + 1;

}  // namespace

// Builds three parts: the period row, the summary row with the filter box, and the findings table.
// It then wires copying, filtering and the period box. It ends with Show(nullptr) and
// UpdateStates, so the page starts empty and the two date edits stay disabled until Cb_Zeitraum is
// checked.
CompletenessPage::CompletenessPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Pg_Vollstaendigkeit"));
  // Sets the object name and hands the widget back, so each widget is created and named in one
  // expression.
  auto named = [](auto* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
  };
  Cb_Zeitraum = named(new QCheckBox(QStringLiteral("nur im Zeitraum (UTC) &von")), "Cb_Zeitraum");
  Cb_Zeitraum->setToolTip(
      QStringLiteral("Anfang eingeschlossen, Ende ausgeschlossen; fehlende Werte am Anfang und am Ende zählen als Lücke. "
                     "Gilt ab der nächsten Prüfung."));
  // The default period is the previous calendar month in UTC. On any day of month M, Von is the
  // first of M−1 at 00:00 and Bis is the first of M at 00:00. In January, addMonths(-1) goes back
  // to December of the year before.
  const QDate today = QDateTime::currentDateTimeUtc().date();
  const QDate month(today.year(), today.month(), 1);
  auto dateTimeEdit = [&](const QDate& date, const char* name) {
    auto* edit = named(new QDateTimeEdit, name);
    // With the time spec set to UTC, toSecsSinceEpoch in ChosenPeriod counts from the UTC wall
    // time shown, not from local time.
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat(kDateTimeFormat);
    edit->setCalendarPopup(true);
    edit->setDateTime(QDateTime(date, QTime(0, 0), Qt::UTC));
    return edit;
  };
  Dt_Von = dateTimeEdit(month.addMonths(-1), "Dt_Von");
  Dt_Bis = dateTimeEdit(month, "Dt_Bis");
  auto* period = new QHBoxLayout;
  period->addWidget(Cb_Zeitraum);
  period->addWidget(Dt_Von);
  period->addWidget(new QLabel(QStringLiteral("bis")));
  period->addWidget(Dt_Bis);
  period->addWidget(new QLabel(QStringLiteral("(gilt ab der nächsten Prüfung)")));
  period->addStretch();

  L_Vollstaendigkeit = named(new QLabel(kNotYetChecked), "L_Vollstaendigkeit");
  // The summary comes from the report text and is shown as plain text, so no character in it is
  // taken as markup.
  L_Vollstaendigkeit->setTextFormat(Qt::PlainText);
  L_Vollstaendigkeit->setWordWrap(true);
  L_Vollstaendigkeit->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Cb_NurAuffaelligkeiten = named(new QCheckBox(QStringLiteral("nur Auffällig&keiten")), "Cb_NurAuffaelligkeiten");
  Cb_NurAuffaelligkeiten->setToolTip(QStringLiteral("Die Reihen ohne Befund („vollständig“) ausblenden"));
  auto* summary = new QHBoxLayout;
  summary->addWidget(L_Vollstaendigkeit, 1);
  summary->addWidget(Cb_NurAuffaelligkeiten, 0, Qt::AlignTop);

  Tw_Vollstaendigkeit = named(new QTableWidget, "Tw_Vollstaendigkeit");
  Tw_Vollstaendigkeit->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tw_Vollstaendigkeit->setSelectionBehavior(QAbstractItemView::SelectRows);
  Tw_Vollstaendigkeit->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Tw_Vollstaendigkeit->setAlternatingRowColors(true);
  Tw_Vollstaendigkeit->setWordWrap(false);
  Tw_Vollstaendigkeit->verticalHeader()->setVisible(false);
  // Rows are the font height plus 6 pixels, which is denser than the style's default.
  Tw_Vollstaendigkeit->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  Tw_Vollstaendigkeit->horizontalHeader()->setStretchLastSection(true);
  // Ctrl+C in the table, and the same in its context menu.
  auto* copy = new QAction(QStringLiteral("Kopieren"), Tw_Vollstaendigkeit);
  // The action belongs to the table. WidgetShortcut makes Ctrl+C fire only while the table has
  // focus. ActionsContextMenu builds the table's context menu from its actions, so "Kopieren" is
  // its only entry.
  copy->setObjectName(QStringLiteral("A_Kopieren"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  Tw_Vollstaendigkeit->addAction(copy);
  Tw_Vollstaendigkeit->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(copy, &QAction::triggered, this, &CompletenessPage::CopySelection);
  // Each toggle of the filter box hides or shows rows at once; the period box only enables or
  // disables the date edits.
  connect(Cb_NurAuffaelligkeiten, &QCheckBox::toggled, this, &CompletenessPage::ApplyFilter);
  connect(Cb_Zeitraum, &QCheckBox::toggled, this, &CompletenessPage::UpdateStates);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addLayout(period);
  layout->addLayout(summary);
  layout->addWidget(Tw_Vollstaendigkeit, 1);
  // Starts from the state of "no check yet": the label is kNotYetChecked and the table has no rows
  // or columns.
  Show(nullptr);
  UpdateStates();
}

// The same section the report carries: its summary above, its findings one per
// row, problems marked; the register's keys that verified no telegram after the problems.
void CompletenessPage::Show(const CompletenessResult* result) {
  // clear() drops the items and the header labels; the column count is set again below, or to zero
  // when there is no result.
  Tw_Vollstaendigkeit->clear();
  if (!result) {
    L_Vollstaendigkeit->setText(kNotYetChecked);
    Tw_Vollstaendigkeit->setColumnCount(0);
    Tw_Vollstaendigkeit->setRowCount(0);
    return;
  }
  // CompletenessSection gives the summary, the headings, the rows, the flags problem and finding
  // per row (indexed like rows), and the extra noteRows.
  const ReportSection section = CompletenessSection(*result);
  L_Vollstaendigkeit->setText(Text(section.summary));
  // The headings fix the column count. Cells beyond it are dropped in the loop below, and a row
  // with fewer cells leaves the rest empty.
  const int columns = static_cast<int>(section.headings.size());
  QStringList headings;
  for (const std::string& heading : section.headings) headings << Text(heading);
  Tw_Vollstaendigkeit->setColumnCount(columns);
  Tw_Vollstaendigkeit->setHorizontalHeaderLabels(headings);

  // Problems, then the keys without telegram, then the other findings and the complete series.
  struct Shown {
    // Points into `section`, which lives until Show returns; each item gets its own copy of the
    // text, so no pointer outlives the call.
    const std::vector<std::string>* cells;
    bool problem, finding;
  };
  std::vector<Shown> shown;
  // Three passes give the order. Rows with a problem come first, then every note row (marked as
  // problem and finding), then the other rows in their own order with their finding flag. Example:
  // rows A (complete), B (problem), C (finding) and one note N are shown as B, N, A, C.
  for (std::size_t r = 0; r < section.rows.size(); ++r)
    if (section.problem[r]) shown.push_back({&section.rows[r], true, true});
  for (const std::vector<std::string>& note : section.noteRows) shown.push_back({&note, true, true});
  for (std::size_t r = 0; r < section.rows.size(); ++r)
    if (!section.problem[r]) shown.push_back({&section.rows[r], false, section.finding[r]});

  Tw_Vollstaendigkeit->setRowCount(static_cast<int>(shown.size()));
  // Problem rows are bold in every cell; only their last column, the finding, is also drawn dark
  // red.
  QFont bold = Tw_Vollstaendigkeit->font();
  bold.setBold(true);
  const QBrush problemText(QColor(0xa0, 0x10, 0x10));
  for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
    const Shown& row = shown[static_cast<std::size_t>(r)];
    for (int c = 0; c < columns && static_cast<std::size_t>(c) < row.cells->size(); ++c) {
      auto* item = new QTableWidgetItem(Text((*row.cells)[static_cast<std::size_t>(c)]));
      // Word wrap is off and columns may be narrower than their text, so the tool tip carries the
      // whole cell.
      item->setToolTip(item->text());
      // Every cell gets the flag, but ApplyFilter reads only column 0.
      item->setData(kFindingRole, row.finding);
      if (row.problem) {
        item->setFont(bold);
        if (c == columns - 1) item->setForeground(problemText);
      }
      // Only the column at index 5 is right-aligned; the others keep the default alignment.
      if (c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Tw_Vollstaendigkeit->setItem(r, c, item);
    }
  }
  // The finding takes the width the others leave.
  for (int c = 0; c + 1 < columns; ++c) Tw_Vollstaendigkeit->resizeColumnToContents(c);
  // The items are new, so the filter is applied again; otherwise every row would show whatever the
  // box says.
  ApplyFilter();
}

// Hides, while the box is checked, each row whose column-0 item has kFindingRole false. A row
// without an item in column 0 is never hidden. Unchecking shows every row again.
void CompletenessPage::ApplyFilter() {
  const bool onlyFindings = Cb_NurAuffaelligkeiten->isChecked();
  for (int r = 0; r < Tw_Vollstaendigkeit->rowCount(); ++r) {
    const QTableWidgetItem* item = Tw_Vollstaendigkeit->item(r, 0);
    Tw_Vollstaendigkeit->setRowHidden(r, onlyFindings && item && !item->data(kFindingRole).toBool());
  }
}

// Only rows not hidden by the filter count. Selected rows are taken in table order, not in the
// order they were clicked.
QString CompletenessPage::SelectedText() const {
  QList<int> selected, shown;
  for (int r = 0; r < Tw_Vollstaendigkeit->rowCount(); ++r) {
    if (Tw_Vollstaendigkeit->isRowHidden(r)) continue;
    shown << r;
    if (Tw_Vollstaendigkeit->selectionModel()->isRowSelected(r, QModelIndex())) selected << r;
  }
  // With nothing selected the result is empty, and CopySelection then leaves the clipboard as it
  // was.
  if (selected.isEmpty()) return QString();
  // Writes one cell per column, with an empty string where an item is missing, so every line has
  // columnCount − 1 tabs. Example: with 8 columns each line has 7 tabs and ends in a line feed.
  const auto line = [&](auto cell) {
    QStringList cells;
    for (int c = 0; c < Tw_Vollstaendigkeit->columnCount(); ++c) cells << cell(c);
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  };
  QString text;
  // A whole table pasted into a spreadsheet keeps its headings.
  if (selected == shown)
    text += line([&](int c) {
      // The headings line is added only when the selection equals every shown row. Example: 10
      // rows, 3 hidden by the filter, and all 7 visible rows selected give the headings plus 7
      // lines.
      const QTableWidgetItem* heading = Tw_Vollstaendigkeit->horizontalHeaderItem(c);
      return heading ? heading->text() : QString();
    });
  for (const int r : selected)
    text += line([&](int c) {
      const QTableWidgetItem* item = Tw_Vollstaendigkeit->item(r, c);
      return item ? item->text() : QString();
    });
  return text;
}

// An empty text, meaning no visible row is selected, leaves the clipboard untouched.
void CompletenessPage::CopySelection() {
  const QString text = SelectedText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// `empty` is reset first, so callers see true only for a chosen but empty period. There are three
// results: box unchecked gives nullopt with empty false; start ≥ end gives nullopt with empty
// true; otherwise the period in seconds since the epoch. Example: Von and Bis both at the same
// minute is empty.
std::optional<Period> CompletenessPage::ChosenPeriod(bool& empty) const {
  empty = false;
  if (!Cb_Zeitraum->isChecked()) return std::nullopt;
  const Period period{Dt_Von->dateTime().toSecsSinceEpoch(), Dt_Bis->dateTime().toSecsSinceEpoch()};
  if (period.start >= period.end) {
    empty = true;
    return std::nullopt;
  }
  return period;
}

// Stores the flag before UpdateStates reads it.
void CompletenessPage::SetRunning(bool running) {
  running_ = running;
  UpdateStates();
}

// While a check runs, the box and both edits are disabled. Otherwise the edits follow the box.
void CompletenessPage::UpdateStates() {
  Cb_Zeitraum->setEnabled(!running_);
  Dt_Von->setEnabled(!running_ && Cb_Zeitraum->isChecked());
  Dt_Bis->setEnabled(!running_ && Cb_Zeitraum->isChecked());
}

}  // namespace ravelin::forms
