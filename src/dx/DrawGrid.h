/*
 * Keeps only a row count, a column count and the current cell for a table view. The model returns
 * no data, so every cell paints empty. Both counts start at five, and the setters never let them
 * fall below one.
 */
#pragma once
// A grid that stores no cell contents: only its column and row counts and a current cell.
#include <QAbstractTableModel>
#include <QTableView>
#include <memory>

namespace dx {

class EmptyCellModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols_; }
  // No cell has data, so the view paints only backgrounds, grid lines and the delegate's focus
  // frame.
  QVariant data(const QModelIndex&, int) const override { return {}; }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }
  void SetRowCount(int n);
  void SetColCount(int n);

 private:
  int rows_ = 5;
  int cols_ = 5;
};

class DrawGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DrawGrid(QWidget* parent = nullptr);
  ~DrawGrid() override;

  static constexpr int kDefaultColWidth = 50;
  static constexpr int kDefaultRowHeight = 18;

  int DefaultColWidth() const { return kDefaultColWidth; }
  int ColCount() const { return model_->columnCount(); }
  int RowCount() const { return model_->rowCount(); }
  void SetColCount(int n) { model_->SetColCount(n); }
  void SetRowCount(int n) { model_->SetRowCount(n); }

 private:
  // Owned here; the destructor detaches it from the view before it is freed.
  std::unique_ptr<EmptyCellModel> model_;
};

}  // namespace dx
