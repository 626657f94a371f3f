#include "forms/FDSfG_Nutzdaten.h"

#include <algorithm>

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "forms/Art.h"
#include "core/Text.h"

namespace ravelin::forms {

namespace {
constexpr int kColumns = 6;
constexpr int kColumnWidth = 120;
}  // namespace

TDSfG_Nutzdaten::TDSfG_Nutzdaten(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DSfG_Nutzdaten"));
  setWindowTitle(QStringLiteral("DSfG-Telegramm, Nutzdaten"));
  setWindowIcon(RavelinIcon());
  setModal(true);
  setSizeGripEnabled(true);
  resize(652, 492);
  move(262, 54);

  Grid_TelegrammInhalt = new QTableWidget(0, kColumns, this);
  Grid_TelegrammInhalt->setObjectName(QStringLiteral("Grid_TelegrammInhalt"));
  QStringList headings;
  for (const char* heading : kUserDataHeadings) headings << QString::fromUtf8(heading);
  Grid_TelegrammInhalt->setHorizontalHeaderLabels(headings);
  Grid_TelegrammInhalt->verticalHeader()->setVisible(false);  // no fixed column
  Grid_TelegrammInhalt->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Grid_TelegrammInhalt->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int column = 0; column < kColumns; ++column) Grid_TelegrammInhalt->setColumnWidth(column, kColumnWidth);
  Grid_TelegrammInhalt->setShowGrid(true);
  Grid_TelegrammInhalt->setWordWrap(false);
  Grid_TelegrammInhalt->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid_TelegrammInhalt->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Grid_TelegrammInhalt->setSelectionBehavior(QAbstractItemView::SelectItems);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Grid_TelegrammInhalt);
}

void TDSfG_Nutzdaten::SetTable(const std::vector<UserDataRow>& rows) {
  Grid_TelegrammInhalt->clearContents();
  Grid_TelegrammInhalt->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::string& cell = rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
      Grid_TelegrammInhalt->setItem(row, column,
                                    new QTableWidgetItem(QString::fromStdString(Cp1252ToUtf8(cell))));
    }
  }
  // Each column starts 120 pixels wide, wider only where a cell would be cut off.
  for (int column = 0; column < kColumns; ++column) {
    Grid_TelegrammInhalt->resizeColumnToContents(column);
    Grid_TelegrammInhalt->setColumnWidth(column, std::max(kColumnWidth, Grid_TelegrammInhalt->columnWidth(column)));
  }
}

}  // namespace ravelin::forms
