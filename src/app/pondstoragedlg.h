// Tools > Pond Storage: the storage the pond routes through, typed as the prism of the main
// window's average area, an elevation-area table (conic or average end area), an
// elevation-volume table or a basin's dimensions; what is wrong said beside the field, and a
// live chart of the stage against the storage and the area. Every change goes to the main
// window's storage at once, so the results follow it.
#pragma once

#include "engine/storagetext.h"
#include "engine/storagetypes.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace velmora {

class ProjectSession;
class StorageChartView;
class StringGridWidget;

class TPondStorageDlg final : public QDialog {
    Q_OBJECT

  public:
    explicit TPondStorageDlg(ProjectSession& session, QWidget* parent = nullptr);
    ~TPondStorageDlg() override;

    // Shows the storage the main window holds now.
    void reload();

    // The storage as the window's fields hold it.
    PondStorageText typed() const;

    // What is wrong with it, as the window says it; empty when nothing is.
    const std::vector<StorageProblem>& problems() const { return problems_; }

    // The line the window shows for the chart: empty while it draws one, else why it does not.
    QString chartNote() const;

    // Puts the focus on the input of a problem: the table's row (from 1), or for 0 the input
    // of the first problem the window says.
    void focusProblem(int row);

    // The table's grid; for tests.
    StringGridWidget& grid() { return *grid_; }

  private:
    void buildContent();
    void showStorage(const PondStorageText& storage);
    void applyTyped();
    void showLayout(StorageType type);
    void showProblems();
    void markCells();
    bool gridKeyPress(QKeyEvent& event);
    std::optional<double> permanentPool() const;

    ProjectSession& session_;
    QComboBox* type_ = nullptr;
    QComboBox* method_ = nullptr;
    QLabel* methodLabel_ = nullptr;
    QStackedWidget* inputs_ = nullptr;
    StringGridWidget* grid_ = nullptr;
    QLabel* tableProblems_ = nullptr;
    std::array<QLineEdit*, 4> basinFields_{};
    std::array<QLabel*, 4> basinProblems_{};
    QLabel* prismNote_ = nullptr;
    StorageChartView* chart_ = nullptr;
    QLabel* chartNote_ = nullptr;
    std::vector<StorageProblem> problems_;
    bool showing_ = false; // the fields are being filled, not typed in
};

} // namespace velmora
