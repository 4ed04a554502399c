/*
 * Shows a core::CellStore in a Qt table with no item object per cell. CellModel hides the store's
 * fixed rows from the view's row numbers and shows store row 0 as the horizontal header. As the
 * store's observer, it turns the store's row-count and cell notices into Qt's begin/end and
 * changed signals. StringGrid owns both objects, and store_ is declared first, so the model is
 * destroyed and leaves the store while the store still exists.
 */
#include "platform/StringGrid.h"

#include <QHeaderView>

#include "platform/Text.h"

namespace platform {

CellModel::CellModel(core::CellStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {
  store_.SetObserver(this);
}

CellModel::~CellModel() { store_.SetObserver(nullptr); }

int CellModel::rowCount(const QModelIndex& parent) const {
  // With 20 store rows and 1 fixed, the view sees 19 rows; a valid parent has no children in a
  // flat table.
  return parent.isValid() ? 0 : store_.RowCount() - store_.FixedRows();
}

int CellModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : store_.ColCount();
}

std::string_view CellModel::ShownPart(std::string_view cell) {
  if (cell.size() <= kShownBytes) return cell;
  // Cut before a character, not inside one.
  std::size_t cut = kShownBytes;
  // Continuation bytes have the form 10xxxxxx, and a UTF-8 character has at most three of them.
  // With a two-byte character at bytes 399 and 400, cell[400] is one, so the cut moves to 399 and
  // the character is left out whole.
  for (int back = 0; back < 3 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80; ++back) --cut;
  return cell.substr(0, cut);
}

QVariant CellModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  // View row 0 is store row FixedRows(), and the store takes the column before the row.
  const std::string_view cell = store_.Cell(index.column(), index.row() + store_.FixedRows());
  // Laying out a text costs time by its length: the view gets no more than a wide column shows,
  // so no cell can stall a repaint. The editor gets the whole text.
  return FromBytes(role == Qt::DisplayRole ? ShownPart(cell) : cell);
}

bool CellModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int row = index.row() + store_.FixedRows();
  const QString text = value.toString();
  // An edit that changes nothing keeps the cell's bytes (a Latin-1 cell stays Latin-1).
  if (FromBytes(store_.Cell(index.column(), row)) == text) return true;
  store_.SetCell(index.column(), row, ToBytes(text));
  return true;
}

QVariant CellModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && store_.FixedRows() > 0) return FromBytes(store_.Cell(section, 0));
  return {};
}

Qt::ItemFlags CellModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void CellModel::RowCountAboutToChange(int oldCount, int newCount, int oldFixed, int newFixed) {
  // A changed fixed count shifts every view row, so only a reset fits; otherwise rows change at
  // the end. With 5 rows and 1 fixed, growing to 8 inserts view rows 4 to 6, and shrinking back
  // removes the same rows.
  if (oldFixed != newFixed) {
    pending_ = Pending::Reset;
    beginResetModel();
  } else if (newCount > oldCount) {
    pending_ = Pending::Insert;
    beginInsertRows(QModelIndex(), oldCount - oldFixed, newCount - newFixed - 1);
  } else {
    pending_ = Pending::Remove;
    beginRemoveRows(QModelIndex(), newCount - newFixed, oldCount - oldFixed - 1);
  }
}

void CellModel::RowCountChanged() {
  // pending_ pairs this end call with the begin call made in RowCountAboutToChange.
  switch (pending_) {
    case Pending::Reset:
      endResetModel();
      break;
    case Pending::Insert:
      endInsertRows();
      break;
    case Pending::Remove:
      endRemoveRows();
      break;
    case Pending::None:
      break;
  }
  pending_ = Pending::None;
}

void CellModel::CellsChanged(int firstRow, int lastRow) {
  const int fixed = store_.FixedRows();
  // A changed fixed row may carry header text, so the whole header is announced.
  if (firstRow < fixed) emit headerDataChanged(Qt::Horizontal, 0, store_.ColCount() - 1);
  const int first = std::max(firstRow - fixed, 0);
  // The range is clamped to the existing view rows: with 1 fixed row and 3 view rows, store rows 0
  // to 5 give view rows 0 to 2.
  const int last = std::min(lastRow - fixed, rowCount() - 1);
  if (first <= last && columnCount() > 0)
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

StringGrid::StringGrid(int colCount, int rowCount, int fixedRows, QWidget* parent)
    : QTableView(parent), store_(colCount, rowCount, fixedRows) {
  model_ = std::make_unique<CellModel>(store_);
  setModel(model_.get());
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setSectionsClickable(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);  // a long cell is cut at its edge, not shortened with dots
  setTabKeyNavigation(true);
  // Fixed-count changes reach the view only as a model reset, so the header's visibility is synced
  // again then.
  connect(model_.get(), &QAbstractItemModel::modelReset, this, &StringGrid::SyncHeader);
  SyncHeader();
}

// Detaches the model before model_ is freed, so the view never holds a deleted model.
StringGrid::~StringGrid() { setModel(nullptr); }

void StringGrid::SyncHeader() { horizontalHeader()->setVisible(store_.FixedRows() > 0); }

int StringGrid::Col() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : 0;
}

int StringGrid::Row() const {
  const QModelIndex i = currentIndex();
  return (i.isValid() ? i.row() : 0) + store_.FixedRows();
}

void StringGrid::SetCurrentCell(int col, int row) {
  setCurrentIndex(model_->index(row - store_.FixedRows(), col));
}

void StringGrid::SetColWidth(int col, int width) { setColumnWidth(col, width); }

void StringGrid::SetDefaultRowHeight(int height) {
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(height);
}

}  // namespace platform
