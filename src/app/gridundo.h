// A command that replaced the whole text of a grid (an import into the rainfall table), kept so
// that Ctrl+Z on the grid gives the text back.
#pragma once

#include "engine/controls.h"

#include <QUndoCommand>

#include <string>
#include <vector>

namespace velmora {

// The rows of a grid, each a row of cell texts, the heading row first.
using GridText = std::vector<std::vector<std::string>>;

GridText gridTextOf(const TextGrid& grid, int columns);
void setGridText(TextGrid& grid, const GridText& text);

class GridTextCommand final : public QUndoCommand {
  public:
    // The grid, which must outlive the command, goes from its text of this moment to `after`
    // when the command is done (redo), and back when it is undone.
    GridTextCommand(TextGrid& grid, int columns, GridText after, const QString& name);

    void redo() override;
    void undo() override;

  private:
    TextGrid& grid_;
    GridText before_;
    GridText after_;
};

} // namespace velmora
