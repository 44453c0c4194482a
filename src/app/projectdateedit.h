// The project date: a date edit in the user's short date pattern that takes a date typed the
// way the user writes it, separators included.
#pragma once

#include "platform/conversions.h"

#include <QDateEdit>

#include <optional>
#include <string>

namespace velmora {

// The edit moves to the next part of the date by itself once a part can take no more digits
// ("3" as a month, "15" as a day). A separator typed right after such a move is taken as that
// move rather than a second one, so "3/15/2007" and "3152007" give the same date; a separator
// typed in an unfinished part ("1/" as a month) moves on to the next part.
//
// A whole date typed from the first part on is taken as written once its last part is
// complete. Until then the edit measures each part against the date it shows: a 29 typed in
// February before a leap year's digits becomes 28, and a day typed before its month is measured
// against the month shown (a 3 in February moves on by itself); the date typed must not be
// changed by what the edit showed on the way.
class ProjectDateEdit final : public QDateEdit {
    Q_OBJECT

  public:
    ProjectDateEdit(const QDate& date, const FormatSettings& settings, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void stepBy(int steps) override;

  private:
    bool firstPartIsSelectedWhole() const;
    bool endsWithTheLastPart(const std::string& typed) const;
    void takeTheTypedDate();
    void forgetTyping();

    FormatSettings settings_;
    bool movedOnByItself_ = false;     // the last key filled a part and the edit moved on
    std::optional<std::string> typed_; // digits and separators typed from the first part on
};

// The short date pattern as a date edit's display format: the same letters, upper-case M for
// months and lower-case d and y.
QString dateEditFormatOf(const std::string& pattern);

} // namespace velmora
