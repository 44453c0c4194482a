#include "app/criteriadlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

struct FieldCaption {
    std::string_view control;
    const char* caption;
};

constexpr std::array<FieldCaption, 3> kCaptions{{
    {kRecoveryHoursControl, "Recover within (hours)"},
    {kTopOfBankControl, "Top of bank (ft)"},
    {kFreeboardControl, "Freeboard (ft)"},
}};

QString textOf(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QString TCriteriaDlg::captionOf(std::string_view control) {
    for (const FieldCaption& field : kCaptions)
        if (field.control == control)
            return QString::fromLatin1(field.caption);
    return {};
}

TCriteriaDlg::TCriteriaDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CriteriaDlg"));
    setWindowTitle(QStringLiteral("Design Criteria"));
    const auto edit = [this](std::string_view name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
        line->setPlaceholderText(QStringLiteral("none"));
        return line;
    };
    recoveryHours_ = edit(kRecoveryHoursControl);
    topOfBank_ = edit(kTopOfBankControl);
    freeboard_ = edit(kFreeboardControl);
    recoveryOf_ = new QComboBox(this);
    recoveryOf_->setObjectName(QStringLiteral("cbxRecoveryOf"));
    recoveryOf_->addItem(QStringLiteral("the whole storage (to 1 %)"), QStringLiteral("full"));
    recoveryOf_->addItem(QStringLiteral("half the storage"), QStringLiteral("half"));

    auto* form = new QFormLayout;
    form->addRow(captionOf(kRecoveryHoursControl) + QLatin1Char(':'), recoveryHours_);
    form->addRow(QStringLiteral("Recover:"), recoveryOf_);
    form->addRow(captionOf(kTopOfBankControl) + QLatin1Char(':'), topOfBank_);
    form->addRow(captionOf(kFreeboardControl) + QLatin1Char(':'), freeboard_);
    auto* note = new QLabel(QStringLiteral("A criterion left empty is not checked. The Design "
                                           "Check shows each one per event."),
                            this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        emit criteriaChosen(criteria());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void TCriteriaDlg::showCriteria(const CriteriaControls& criteria) {
    recoveryHours_->setText(textOf(criteria.recoveryHours));
    recoveryOf_->setCurrentIndex(criteria.recoveryOf == "half" ? 1 : 0);
    topOfBank_->setText(textOf(criteria.topOfBank));
    freeboard_->setText(textOf(criteria.freeboard));
    show();
    raise();
    activateWindow();
}

CriteriaControls TCriteriaDlg::criteria() const {
    CriteriaControls criteria;
    criteria.recoveryHours = recoveryHours_->text().toStdString();
    criteria.topOfBank = topOfBank_->text().toStdString();
    criteria.freeboard = freeboard_->text().toStdString();
    // The share is written only beside a recovery time, or when it is not the default.
    const std::string share = recoveryOf_->currentData().toString().toStdString();
    if (!criteria.recoveryHours.empty() || share == "half")
        criteria.recoveryOf = share;
    return criteria;
}

void TCriteriaDlg::focusField(std::string_view control) {
    show();
    raise();
    activateWindow();
    for (QLineEdit* line : {recoveryHours_, topOfBank_, freeboard_}) {
        if (line->objectName().toStdString() == control) {
            line->setFocus(Qt::OtherFocusReason);
            line->selectAll();
        }
    }
}

} // namespace velmora
