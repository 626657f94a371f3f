// SPDX-License-Identifier: Apache-2.0
#include "forms/FDSfG_Nutzdaten.h"

#include <algorithm>

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "forms/Art.h"
#include "forms/UserDataModel.h"
#include "forms/Verlauf.h"
#include "forms/WindowKeys.h"

namespace ravelin::forms {

namespace {
constexpr int kColumns = 6;
constexpr int kColumnWidth = 120;
constexpr int kFrameAllowance = 16;
}  // namespace

TDSfG_Nutzdaten::TDSfG_Nutzdaten(UiDialogs& dialogs, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DSfG_Nutzdaten"));
  setWindowTitle(QStringLiteral("DSfG-Telegramm, Nutzdaten"));
  setWindowIcon(RavelinIcon());
  setModal(true);
  setSizeGripEnabled(true);
  resize(652, 492);
  move(262, 54);

  Grid_TelegrammInhalt = new QTableView(this);
  Grid_TelegrammInhalt->setObjectName(QStringLiteral("Grid_TelegrammInhalt"));
  Inhalt = new UserDataModel(this);
  Grid_TelegrammInhalt->setModel(Inhalt);
  Grid_TelegrammInhalt->verticalHeader()->setVisible(false);  // no fixed column
  Grid_TelegrammInhalt->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // A wider window gives its width to the last column.
  Grid_TelegrammInhalt->horizontalHeader()->setStretchLastSection(true);
  Grid_TelegrammInhalt->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int column = 0; column < kColumns; ++column) Grid_TelegrammInhalt->setColumnWidth(column, kColumnWidth);
  Grid_TelegrammInhalt->setShowGrid(true);
  Grid_TelegrammInhalt->setWordWrap(false);
  Grid_TelegrammInhalt->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid_TelegrammInhalt->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Grid_TelegrammInhalt->setSelectionBehavior(QAbstractItemView::SelectItems);

  Verlauf = new TVerlauf(dialogs, this);
  Tab_Nutzdaten = new QTabWidget(this);
  Tab_Nutzdaten->setObjectName(QStringLiteral("Tab_Nutzdaten"));
  Tab_Nutzdaten->setDocumentMode(true);
  Tab_Nutzdaten->addTab(Grid_TelegrammInhalt, QStringLiteral("Tabelle"));
  Tab_Nutzdaten->addTab(Verlauf, QStringLiteral("Verlauf"));
  AddPageKeys(*Tab_Nutzdaten);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Tab_Nutzdaten);
}

void TDSfG_Nutzdaten::SetTable(const UserDataView& rows) {
  Inhalt->SetRows(rows);
  FitColumns();
  Verlauf->SetRows(rows);
}

void TDSfG_Nutzdaten::SetTelegram(const QString& path, const QString& sender, const QString& identification) {
  Verlauf->SetTelegram(path, sender, identification);
}

void TDSfG_Nutzdaten::UseSettings(const QString& settingsFile) { Verlauf->UseSettings(settingsFile); }

// Each column is 120 pixels wide, wider only where a heading or a cell
// would be cut off.
int TDSfG_Nutzdaten::ColumnWidth(int column) const {
  const int heading = Grid_TelegrammInhalt->horizontalHeader()->sectionSizeHint(column);
  // QTableView hides the cells' width behind protected; QAbstractItemView offers it.
  const int cells = static_cast<const QAbstractItemView*>(Grid_TelegrammInhalt)->sizeHintForColumn(column);
  return std::max({kColumnWidth, heading, cells});
}

void TDSfG_Nutzdaten::FitColumns() {
  for (int column = 0; column < kColumns; ++column) Grid_TelegrammInhalt->setColumnWidth(column, ColumnWidth(column));
}

// The window width at which no column is cut: the columns, the grid's frame
// and a vertical scroll bar, which long tables need.
int TDSfG_Nutzdaten::WidthForAllColumns() const {
  int columns = 0;
  for (int column = 0; column < kColumns; ++column) columns += ColumnWidth(column);
  return columns + 2 * Grid_TelegrammInhalt->frameWidth() +
         Grid_TelegrammInhalt->verticalScrollBar()->sizeHint().width();
}

void TDSfG_Nutzdaten::showEvent(QShowEvent* event) {
  FitColumns();
  const QScreen* where = screen();
  const QRect available = where ? where->availableGeometry() : QRect();
  int wanted = WidthForAllColumns();
  // Room is left for the window manager's frame.
  if (where) wanted = std::min(wanted, available.width() - kFrameAllowance);
  if (width() < wanted) resize(wanted, height());
  // A widened window that would leave the screen on the right moves left.
  if (where && x() + width() + kFrameAllowance > available.right() + 1)
    move(std::max(available.left(), available.right() + 1 - width() - kFrameAllowance), y());
  QDialog::showEvent(event);
}

}  // namespace ravelin::forms
