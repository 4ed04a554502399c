#include "dx/DrawGrid.h"

#include <QHeaderView>
#include <algorithm>

namespace dx {

void EmptyCellModel::SetRowCount(int n) {
  n = std::max(1, n);
  if (n == rows_) return;
  if (n > rows_) {
    beginInsertRows(QModelIndex(), rows_, n - 1);
    rows_ = n;
    endInsertRows();
  } else {
    beginRemoveRows(QModelIndex(), n, rows_ - 1);
    rows_ = n;
    endRemoveRows();
  }
}

void EmptyCellModel::SetColCount(int n) {
  n = std::max(1, n);
  if (n == cols_) return;
  if (n > cols_) {
    beginInsertColumns(QModelIndex(), cols_, n - 1);
    cols_ = n;
    endInsertColumns();
  } else {
    beginRemoveColumns(QModelIndex(), n, cols_ - 1);
    cols_ = n;
    endRemoveColumns();
  }
}

DrawGrid::DrawGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<EmptyCellModel>()) {
  setModel(model_.get());
  // No fixed rows or columns, and the user cannot resize any.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setCurrentIndex(model_->index(0, 0));
}

DrawGrid::~DrawGrid() { setModel(nullptr); }

}  // namespace dx
