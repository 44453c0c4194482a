#include "platform/dialogs/qtdialogs.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace velmora {

namespace {

QMessageBox::Icon messageBoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
    if (!request.sidebarFolders.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        for (const QString& folder : request.sidebarFolders)
            places.append(QUrl::fromLocalFile(folder));
        dialog.setSidebarUrls(places);
    }
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// A box as narrow as a short message cuts its title to "..."; its text is given room for the
// title, the window frame's buttons and the icon beside it.
constexpr int kTitleBarAllowance = 120; // pixels: the frame's buttons and margins

int messageWidthForTitle(const QMessageBox& box, const QString& caption) {
    QFont titleFont = box.font();
    titleFont.setBold(true); // most window managers draw titles bold
    return QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarAllowance;
}

} // namespace

void QtDialogs::showMessage(QWidget* parent, const QString& caption, const QString& text,
                            MessageIcon icon) {
    QMessageBox box(messageBoxIcon(icon), caption, text, QMessageBox::Ok, parent);
    // A row of the box's own grid as wide as the title needs keeps the box from narrowing.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(messageWidthForTitle(box, caption), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

bool QtDialogs::setUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtDialogs::chooseFileToOpen(QWidget* parent,
                                                   const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtDialogs::chooseFileToSave(QWidget* parent,
                                                   const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog, request);
}

std::optional<int> QtDialogs::chooseFromList(QWidget* parent, const QString& caption,
                                             const QString& label, const QStringList& items,
                                             int current) {
    bool chosen = false;
    const QString item =
        QInputDialog::getItem(parent, caption, label, items, current, false, &chosen);
    if (!chosen)
        return std::nullopt;
    return static_cast<int>(items.indexOf(item));
}

} // namespace velmora
