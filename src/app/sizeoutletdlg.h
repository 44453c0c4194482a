// The Size Outlet dialog: finds the outlet opening or the pond area that meets the
// pre-development rates (or a peak stage) in the chosen events, shows the events before and
// after, and on Apply puts the value into the main window.
#pragma once

#include "design/sizing.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace velmora {

class ProjectSession;

class TSizeOutletDlg final : public QDialog {
    Q_OBJECT

  public:
    explicit TSizeOutletDlg(ProjectSession& session, QWidget* parent = nullptr);

    // The request the dialog's choices make; none while the stage typed is not a number.
    std::optional<SizingRequest> request() const;

    // Runs the search from the inputs and last captured tables and shows the result, with the
    // field it would change by its caption ("Weir Length(in.): 18 -> 79.86"). False when no
    // value was found or the inputs do not run.
    bool SizeBtnClick();

    // Writes the value found into the opening or the pond area edit, in the locale's format;
    // for a storage other than the prism, scales its plan by the factor found.
    void ApplyBtnClick();

    // The value the last search found: inches, acres, or the factor of a storage's plan.
    std::optional<double> foundValue() const { return found_; }

    // The list of the multi-stage outlet's devices, from the devices window as it stands; its
    // choice is the device an opening search varies.
    void refreshDevices();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showEvents(const ResultsRun& before, const std::optional<ResultsRun>& after,
                    const SizingRequest& request);
    void showMessage(const QString& text);

    ProjectSession& session_;
    QRadioButton* varyOpening_ = nullptr;
    QRadioButton* varyPondArea_ = nullptr;
    QComboBox* device_ = nullptr;
    QLabel* deviceLabel_ = nullptr; // the device list and its caption show for a multi-stage
                                    // outlet alone
    QRadioButton* targetPreDev_ = nullptr;
    QRadioButton* targetStage_ = nullptr;
    QLineEdit* stage_ = nullptr;
    std::array<QCheckBox*, kReturnPeriodCount> events_{};
    QLabel* result_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* size_ = nullptr;
    QPushButton* apply_ = nullptr;
    std::optional<double> found_;
    SizedValue foundFor_ = SizedValue::Opening;
    bool foundPlanFactor_ = false; // the value found scales the storage's plan
    std::optional<int> foundForDevice_;
};

} // namespace velmora
