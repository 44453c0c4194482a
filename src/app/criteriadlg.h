// Tools > Design Criteria...: the permit criteria a reviewer checks beside the pre-development
// rates, typed as text like every other input: recovery within so many hours (of half the
// storage or all of it), and the top of the bank with the freeboard the peak must keep.
#pragma once

#include "engine/controls.h"

#include <QDialog>

#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmora {

class TCriteriaDlg final : public QDialog {
    Q_OBJECT

  public:
    explicit TCriteriaDlg(QWidget* parent = nullptr);

    // Shows the criteria as they stand; OK hands them back through `criteriaChosen`.
    void showCriteria(const CriteriaControls& criteria);

    // The criteria as the fields hold them.
    CriteriaControls criteria() const;

    // Shows the dialog with the focus on one of its fields (a failure names it).
    void focusField(std::string_view control);

    // The caption of a field, without its colon, for a failure's message; empty for a name
    // that is not one of its fields.
    static QString captionOf(std::string_view control);

  signals:
    void criteriaChosen(const velmora::CriteriaControls& criteria);

  private:
    QLineEdit* recoveryHours_ = nullptr;
    QComboBox* recoveryOf_ = nullptr;
    QLineEdit* topOfBank_ = nullptr;
    QLineEdit* freeboard_ = nullptr;
};

} // namespace velmora
