#pragma once
// A string grid: a table view over a core cell store, with no item object per cell.
#include <QAbstractTableModel>
#include <QTableView>
#include <memory>
#include <string>
#include <string_view>

#include "core/CellStore.h"

namespace platform {

class CellModel : public QAbstractTableModel, public core::CellStoreObserver {
  Q_OBJECT
 public:
  explicit CellModel(core::CellStore& store, QObject* parent = nullptr);
  ~CellModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void RowCountAboutToChange(int oldCount, int newCount, int oldFixed, int newFixed) override;
  void RowCountChanged() override;
  void CellsChanged(int firstRow, int lastRow) override;

  // The start of a cell that the view shows: at most kShownBytes.
  static constexpr std::size_t kShownBytes = 400;
  static std::string_view ShownPart(std::string_view cell);

 private:
  enum class Pending { None, Insert, Remove, Reset };
  core::CellStore& store_;
  Pending pending_ = Pending::None;
};

class StringGrid : public QTableView {
  Q_OBJECT
 public:
  StringGrid(int colCount, int rowCount, int fixedRows, QWidget* parent = nullptr);
  ~StringGrid() override;

  core::CellStore& Store() { return store_; }
  const core::CellStore& Store() const { return store_; }
  CellModel* Model() { return model_.get(); }

  std::string Cell(int col, int row) const { return std::string(store_.Cell(col, row)); }
  void SetCell(int col, int row, const std::string& text) { store_.SetCell(col, row, text); }
  int RowCount() const { return store_.RowCount(); }
  void SetRowCount(int n) { store_.SetRowCount(n); }

  // The current cell, in grid coordinates (header row counted): column 0 and the first
  // non-fixed row until the user selects a cell.
  int Col() const;
  int Row() const;
  void SetCurrentCell(int col, int row);

  void SetColWidth(int col, int width);
  void SetDefaultRowHeight(int height);

 private:
  void SyncHeader();

  core::CellStore store_;
  std::unique_ptr<CellModel> model_;
};

}  // namespace platform
