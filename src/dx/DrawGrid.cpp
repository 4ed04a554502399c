#include "dx/DrawGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace dx {

namespace {

// The current cell keeps the background with a focus frame while the grid has the focus, and
// is filled in the highlight colour while it has not; every other cell is plain.
class CurrentCellDelegate : public QStyledItemDelegate {
 public:
  explicit CurrentCellDelegate(QTableView* view) : QStyledItemDelegate(view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (index != view_->currentIndex() || !view_->hasFocus()) return;
    painter->save();
    QPen pen(option.palette.color(QPalette::Active, QPalette::Text), 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool current = index == view_->currentIndex();
    option->state.setFlag(QStyle::State_Selected, current && !view_->hasFocus());
    option->state.setFlag(QStyle::State_HasFocus, false);  // the frame is drawn in paint()
    option->palette.setCurrentColorGroup(QPalette::Active);
  }

 private:
  QTableView* view_;
};

}  // namespace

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
  // Only the current cell stands out, and the delegate draws it; nothing is ever selected.
  setSelectionMode(QAbstractItemView::NoSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setItemDelegate(new CurrentCellDelegate(this));
  setCurrentIndex(model_->index(0, 0));
}

DrawGrid::~DrawGrid() { setModel(nullptr); }

}  // namespace dx
