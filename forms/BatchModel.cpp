// SPDX-License-Identifier: Apache-2.0
#include "forms/BatchModel.h"

#include <limits>

#include <QColor>
#include <QFile>
#include <QTextDocument>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "core/Text.h"
#include "forms/QtConvert.h"

namespace ravelin::forms {

// Both asserts run at compile time, so a column added to or reordered in the record's window
// columns without the same change to BatchModel::Column stops the build instead of putting data
// under the wrong heading.
static_assert(WindowColumnCount() == BatchModel::kColumns, "the window shows the record's columns marked for it");
static_assert(WindowColumn(BatchModel::Datei) == RecordColumn::Datei &&
                  WindowColumn(BatchModel::Absender) == RecordColumn::Absender &&
                  WindowColumn(BatchModel::AbsenderKennung) == RecordColumn::AbsenderKennung &&
                  WindowColumn(BatchModel::SigniertAm) == RecordColumn::SigniertAm &&
                  WindowColumn(BatchModel::Datensaetze) == RecordColumn::Datensaetze &&
                  WindowColumn(BatchModel::Ergebnis) == RecordColumn::Ergebnis &&
                  WindowColumn(BatchModel::Meldung) == RecordColumn::Meldung &&
                  WindowColumn(BatchModel::Schluessel) == RecordColumn::Schluessel &&
                  WindowColumn(BatchModel::Befund) == RecordColumn::Befund,
              "BatchModel::Column names the record's columns in the window's order");

namespace {

// A path or header text as the table shows it: what can pose made visible.
QString Visible(const std::string& text) { return Text(VisibleText(text)); }
// The path is first turned into the local file-name bytes by QFile::encodeName and then passed
// through VisibleText, so the text shown is made from the same bytes as the name on disk.
QString VisiblePath(const QString& path) { return Visible(QFile::encodeName(path).toStdString()); }

// The marker of each result: a coloured square beside the word, which says
// the same for anyone who cannot tell the colours apart.
QColor MarkerColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::Intact: return QColor(0x1b, 0x7a, 0x1b);
    case Verdict::Falsch: return QColor(0xc0, 0x00, 0x00);
    case Verdict::NotCheckable: return QColor(0xe0, 0x8a, 0x00);
    case Verdict::NotChecked: break;
  }
  return QColor(0x90, 0x90, 0x90);
}

// Each verdict's icon is drawn once, on first use, and then served from its slot in the static
// array.
QIcon Marker(Verdict verdict) {
  static QIcon icons[4];
  QIcon& icon = icons[static_cast<int>(verdict)];
  if (icon.isNull()) {
    QPixmap square(12, 12);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(MarkerColour(verdict));
    // With the pen set, a rectangle of 11 by 11 fills the whole 12-pixel square: the outline lies
    // on the outermost pixels and the fill in the middle.
    painter.drawRect(0, 0, 11, 11);
    painter.end();
    icon = QIcon(square);
  }
  return icon;
}

}  // namespace

BatchModel::BatchModel(QObject* parent) : QAbstractTableModel(parent) {}

int BatchModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent has no rows; the same rule holds for columnCount.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BatchModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant BatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers, other roles and sections outside the window's columns go to the base class.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
    return QAbstractTableModel::headerData(section, orientation, role);
  return Text(ColumnOf(WindowColumn(static_cast<std::size_t>(section))).heading);
}

QVariant BatchModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  // The file column sorts by the path as stored but displays its visible form.
  if (column == Datei && role == SortRole) return row.path;
  if (column == Datei && role == Qt::DisplayRole) return VisiblePath(row.path);
  // Qt takes a tool tip that looks like HTML as rich text; this one is plain.
  if (column == Datei && role == Qt::ToolTipRole) return Qt::convertFromPlainText(VisiblePath(row.path));
  // A row not yet checked sorts by the lowest value: the smallest qlonglong for the signing time,
  // the same value a checked but unread row gets, and -1 elsewhere. It displays nothing.
  if (!row.result) {
    if (role == SortRole) return column == SigniertAm ? QVariant(std::numeric_limits<qlonglong>::min()) : QVariant(-1);
    return {};
  }
  const BatchResult& r = *row.result;
  if (role == VerdictRole) return static_cast<int>(r.verdict);
  switch (role) {
    case Qt::DisplayRole:
    case SortRole:
      switch (column) {
        case Absender: return Text(r.sender);
        case AbsenderKennung: return Visible(r.identification);
        case SigniertAm:
          if (role == SortRole) return r.read ? qlonglong(r.signedOrder) : std::numeric_limits<qlonglong>::min();
          return Text(r.signedAt);
        case Datensaetze:
          // An unread row leaves the record count blank and sorts it as -1, before any count,
          // which is never negative.
          if (!r.read) return role == SortRole ? QVariant(-1) : QVariant();
          return role == SortRole ? QVariant(qulonglong(r.records)) : QVariant(QString::number(r.records));
        case Ergebnis:
          if (role == SortRole) return static_cast<int>(r.verdict);
          return Text(VerdictWord(r.verdict));
        case Meldung: return Text(OneLine(r.message));
        case Schluessel: return Text(r.key);
        // The kind of failure in plain words, where there is one.
        case Befund: return Text(BefundText(r));
        default: return {};
      }
    case Qt::ToolTipRole:
      if (column == Meldung || column == Ergebnis) return Text(r.message);
      if (column == Schluessel && !r.key.empty()) return Qt::convertFromPlainText(Text(r.key));
      return {};
    case Qt::DecorationRole:
      if (column == Ergebnis) return Marker(r.verdict);
      return {};
    case Qt::FontRole:
      if (column == Ergebnis && r.verdict == Verdict::Falsch) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::TextAlignmentRole:
      // The alignment comes from the record's column description; left-aligned columns return
      // nothing and get the view's default.
      switch (ColumnOf(WindowColumn(static_cast<std::size_t>(column))).align) {
        case ColumnAlign::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
        case ColumnAlign::Center: return int(Qt::AlignCenter);
        case ColumnAlign::Left: break;
      }
      return {};
    default: return {};
  }
}

// Paths are checked against known_ as they are inserted, so duplicates both within `paths` and
// against earlier calls are dropped. For example, known {a} with paths [b, a, b] appends only b
// and returns 1.
int BatchModel::AddPaths(const QStringList& paths) {
  QStringList fresh;
  for (const QString& path : paths) {
    if (known_.contains(path)) continue;
    known_.insert(path);
    fresh << path;
  }
  if (fresh.isEmpty()) return 0;
  const int first = static_cast<int>(rows_.size());
  // A single insertion spans every new row, from the old row count to that count plus the number
  // of new paths minus one.
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(fresh.size()) - 1);
  rows_.reserve(rows_.size() + static_cast<std::size_t>(fresh.size()));
  for (const QString& path : fresh) rows_.push_back({path, std::nullopt});
  endInsertRows();
  return static_cast<int>(fresh.size());
}

void BatchModel::Clear() {
  beginResetModel();
  rows_.clear();
  known_.clear();
  summary_ = BatchSummary();
  endResetModel();
}

// Rows and known_ stay, so AddPaths still rejects these paths; a single dataChanged covers the
// whole table.
void BatchModel::ClearResults() {
  if (rows_.empty()) return;
  for (Row& row : rows_) row.result.reset();
  summary_ = BatchSummary();
  emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, kColumns - 1));
}

void BatchModel::SetResults(std::size_t first, std::vector<BatchResult> results) {
  // Results that would go past the last row are dropped. For example, first 5 with 7 rows and 4
  // results gives count 2, and only those two are added to the summary.
  if (results.empty() || first >= rows_.size()) return;
  const std::size_t count = std::min(results.size(), rows_.size() - first);
  for (std::size_t i = 0; i < count; ++i) {
    summary_.Add(results[i].verdict, results[i].noKey);
    rows_[first + i].result = std::move(results[i]);
  }
  emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(first + count) - 1, kColumns - 1));
}

QStringList BatchModel::Paths() const {
  QStringList paths;
  paths.reserve(static_cast<qsizetype>(rows_.size()));
  for (const Row& row : rows_) paths << row.path;
  return paths;
}

// Unchecked rows are skipped, so the index in the returned vector does not have to match the row
// number.
std::vector<BatchResult> BatchModel::Results() const {
  std::vector<BatchResult> results;
  results.reserve(rows_.size());
  for (const Row& row : rows_)
    if (row.result) results.push_back(*row.result);
  return results;
}

// Dynamic sorting re-sorts and re-filters when SetResults emits dataChanged, so rows move and hide
// as their results arrive.
BatchFilter::BatchFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(BatchModel::SortRole);
  setSortLocaleAware(true);
  setDynamicSortFilter(true);
}

// invalidateRowsFilter runs filterAcceptsRow again for every source row.
void BatchFilter::SetOnlyNotIntact(bool only) {
  if (only == onlyNotIntact_) return;
  onlyNotIntact_ = only;
  invalidateRowsFilter();
}

bool BatchFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (!onlyNotIntact_) return true;
  const QVariant verdict = sourceModel()->index(sourceRow, BatchModel::Ergebnis, sourceParent).data(BatchModel::VerdictRole);
  // When the filter is on, rows that are not yet checked have no verdict and are hidden together
  // with intact ones.
  return verdict.isValid() && verdict.toInt() != static_cast<int>(Verdict::Intact);
}

}  // namespace ravelin::forms
