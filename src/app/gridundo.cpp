#include "app/gridundo.h"

#include <utility>

namespace velmora {

GridText gridTextOf(const TextGrid& grid, int columns) {
    GridText text;
    for (int row = 0; row < grid.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columns; ++column)
            cells.push_back(grid.cell(column, row));
        text.push_back(std::move(cells));
    }
    return text;
}

void setGridText(TextGrid& grid, const GridText& text) {
    grid.setRowCount(static_cast<int>(text.size()));
    for (std::size_t row = 0; row < text.size(); ++row)
        for (std::size_t column = 0; column < text[row].size(); ++column)
            grid.setCell(static_cast<int>(column), static_cast<int>(row), text[row][column]);
}

GridTextCommand::GridTextCommand(TextGrid& grid, int columns, GridText after, const QString& name)
    : QUndoCommand(name), grid_(grid), before_(gridTextOf(grid, columns)),
      after_(std::move(after)) {}

void GridTextCommand::redo() {
    setGridText(grid_, after_);
}

void GridTextCommand::undo() {
    setGridText(grid_, before_);
}

} // namespace velmora
