#include "app/projectdateedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velmora {

namespace {

constexpr int kLongYearDigits = 4;  // yyyy
constexpr int kShortPartDigits = 2; // dd, MM, yy and the widest d or M

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isDateLetter(QChar c) {
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

bool typesADigit(const QString& text) {
    return text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

// Punctuation such as the pattern's separators: printable, neither a letter, a digit nor a
// blank.
bool typesASeparator(const QString& text) {
    return text.size() == 1 && text.front().isPrint() && !text.front().isLetterOrNumber() &&
           !text.front().isSpace();
}

QDate qdateOf(Date date) {
    return QDate(static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

} // namespace

QString dateEditFormatOf(const std::string& pattern) {
    QString format;
    for (const char c : pattern) {
        switch (c) {
        case 'd':
        case 'D':
            format += QLatin1Char('d');
            break;
        case 'm':
        case 'M':
            format += QLatin1Char('M');
            break;
        case 'y':
        case 'Y':
            format += QLatin1Char('y');
            break;
        default:
            format += QLatin1Char(c);
        }
    }
    return format;
}

ProjectDateEdit::ProjectDateEdit(const QDate& date, const FormatSettings& settings, QWidget* parent)
    : QDateEdit(date, parent), settings_(settings) {
    setDisplayFormat(dateEditFormatOf(settings_.shortDatePattern));
}

void ProjectDateEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool digit = typesADigit(text);
    const bool separator = typesASeparator(text);
    if (!digit && !separator) {
        forgetTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (digit && !typed_ && firstPartIsSelectedWhole())
        typed_.emplace();
    if (typed_)
        *typed_ += text.toStdString();
    if (separator && movedOnByItself_) {
        movedOnByItself_ = false;
        event->accept();
    } else {
        const int part = currentSectionIndex();
        QDateEdit::keyPressEvent(event);
        movedOnByItself_ = digit && currentSectionIndex() != part;
    }
    takeTheTypedDate();
}

void ProjectDateEdit::focusInEvent(QFocusEvent* event) {
    forgetTyping();
    QDateEdit::focusInEvent(event);
}

void ProjectDateEdit::mousePressEvent(QMouseEvent* event) {
    forgetTyping();
    QDateEdit::mousePressEvent(event);
}

void ProjectDateEdit::stepBy(int steps) {
    forgetTyping();
    QDateEdit::stepBy(steps);
}

void ProjectDateEdit::forgetTyping() {
    movedOnByItself_ = false;
    typed_.reset();
}

// Typing a whole date starts on the first part, selected as Tab or a move to it leaves it.
bool ProjectDateEdit::firstPartIsSelectedWhole() const {
    if (currentSectionIndex() != 0)
        return false;
    const QLineEdit* line = lineEdit();
    return line->hasSelectedText() && line->selectionStart() == 0 &&
           line->selectedText() == sectionText(sectionAt(0));
}

// Whether the typed text holds the pattern's last part whole: four digits of a long year, two
// of any other part, or the pattern's closing punctuation.
bool ProjectDateEdit::endsWithTheLastPart(const std::string& typed) const {
    const QString format = displayFormat();
    if (format.isEmpty() || typed.empty())
        return false;
    const QChar last = format.back();
    if (!isDateLetter(last))
        return typed.back() == last.toLatin1();
    qsizetype letters = 0;
    while (letters < format.size() && format[format.size() - 1 - letters] == last)
        ++letters;
    const std::size_t digits =
        last == QLatin1Char('y') && letters > kShortPartDigits ? kLongYearDigits : kShortPartDigits;
    std::size_t trailing = 0;
    while (trailing < typed.size() && isAsciiDigit(typed[typed.size() - 1 - trailing]))
        ++trailing;
    return trailing == digits;
}

void ProjectDateEdit::takeTheTypedDate() {
    if (!typed_ || !endsWithTheLastPart(*typed_))
        return;
    QDate written;
    try {
        written = qdateOf(StrToDate(*typed_, settings_));
    } catch (const DateConversionError&) {
        return; // not a date in the pattern: the edit keeps what it made of the keys
    }
    if (written != date() && written >= minimumDate() && written <= maximumDate())
        setDate(written);
}

} // namespace velmora
