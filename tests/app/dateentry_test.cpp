// The project date typed from the keyboard, as each locale writes it, and where the date goes.
#include "mainwindowfixture.h"
#include "platform/systemlocale/systemlocale.h"

#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

#include <string>

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace velmora {
namespace {

struct TypedDate {
    const char* name;
    const char* locale;
    const char* keys;
    QDate typed;
    QDate shownBefore = QDate(2005, 1, 1);
};

void PrintTo(const TypedDate& c, std::ostream* out) {
    *out << c.name;
}

class DateEntryTest : public MainWindowFixture, public ::testing::WithParamInterface<TypedDate> {
  protected:
    FormatSettings settings() const override {
        return formatSettingsForLocaleName(GetParam().locale);
    }

    QDateEdit* dateEdit() { return find<QDateEdit>("edtDisProjDate"); }

    // Tab from the description into the date, as a user reaches it, and type there.
    void tabIntoTheDateAndType(const char* keys) {
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        edit("edtProjDes")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit("edtProjDes"), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dateEdit());
        QTest::keyClicks(dateEdit(), QString::fromLatin1(keys));
    }

    // The worked example's inputs with the locale's decimal separator, so Save converts them.
    void typeInputsSaveConverts() {
        typeWorkedExampleInputs();
        const QChar separator = QLatin1Char(settings().decimalSeparator);
        for (QLineEdit* line : main().findChildren<QLineEdit*>())
            if (!line->objectName().isEmpty())
                line->setText(line->text().replace(QLatin1Char('.'), separator));
        StringGridWidget* intensities = grid("sgUsrNtnsty");
        for (int r = 1; r <= 5; ++r)
            intensities->setCellText(
                1, r, intensities->cellText(1, r).replace(QLatin1Char('.'), separator));
    }

    // The date line of the file Save writes.
    std::string savedDateLine() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dated.vlm"));
        dialogs_.expectFileToSave(path);
        main().Save1Click();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        file.readLine();
        return file.readLine().trimmed().toStdString();
    }
};

TEST_P(DateEntryTest, TheTypedDateIsTheDateShownAndSaved) {
    const TypedDate& c = GetParam();
    dateEdit()->setDate(c.shownBefore);
    tabIntoTheDateAndType(c.keys);
    EXPECT_EQ(dateEdit()->date(), c.typed)
        << c.keys << " shown as " << dateEdit()->text().toStdString();

    typeInputsSaveConverts();
    const Date typed{std::chrono::year{c.typed.year()},
                     std::chrono::month{static_cast<unsigned>(c.typed.month())},
                     std::chrono::day{static_cast<unsigned>(c.typed.day())}};
    EXPECT_EQ(savedDateLine(), DateToStr(typed, settings()));
}

// en_US and C write M/d/yyyy, en_GB dd/MM/yyyy, de_DE dd.MM.yyyy. The edit moves on by itself
// after "3" as a month, "15" as a day or "5" as a day; the separator typed after it is that
// move. After "1" as a month or a day it waits, and the separator moves on.
const TypedDate kTypedDates[] = {
    {"UsWithSeparators", "en_US.UTF-8", "3/15/2007", QDate(2007, 3, 15)},
    {"UsWithoutSeparators", "en_US.UTF-8", "3152007", QDate(2007, 3, 15)},
    {"UsOneDigitDayAndMonth", "en_US.UTF-8", "3/5/2007", QDate(2007, 3, 5)},
    {"UsMonthThatCouldGoOn", "en_US.UTF-8", "1/5/2007", QDate(2007, 1, 5)},
    {"UsTwoDigitMonthAndDay", "en_US.UTF-8", "12/31/2007", QDate(2007, 12, 31)},
    {"UsLeapDayBeforeItsYear", "en_US.UTF-8", "2/29/2008", QDate(2008, 2, 29)},
    {"CWithSeparators", "C", "3/15/2007", QDate(2007, 3, 15)},
    {"COneDigitDayAndMonth", "C", "3/5/2007", QDate(2007, 3, 5)},
    {"GbWithSeparators", "en_GB.UTF-8", "15/03/2007", QDate(2007, 3, 15)},
    {"GbWithoutSeparators", "en_GB.UTF-8", "15032007", QDate(2007, 3, 15)},
    {"GbOneDigitDayAndMonth", "en_GB.UTF-8", "5/3/2007", QDate(2007, 3, 5)},
    {"GbDayThatCouldGoOn", "en_GB.UTF-8", "1/12/2007", QDate(2007, 12, 1)},
    {"DeWithSeparators", "de_DE.UTF-8", "15.03.2007", QDate(2007, 3, 15)},
    {"DeWithoutSeparators", "de_DE.UTF-8", "15032007", QDate(2007, 3, 15)},
    {"DeOneDigitDayAndMonth", "de_DE.UTF-8", "5.3.2007", QDate(2007, 3, 5)},
    {"DeLeadingZeros", "de_DE.UTF-8", "01.02.2007", QDate(2007, 2, 1)},
    {"DeLeapDayBeforeItsYear", "de_DE.UTF-8", "29.02.2008", QDate(2008, 2, 29)},
    // A day typed while the edit still shows February, before the month it belongs to.
    {"DeDayLongerThanTheShownMonth", "de_DE.UTF-8", "31.12.2007", QDate(2007, 12, 31),
     QDate(2010, 2, 15)},
    {"GbDayLongerThanTheShownMonth", "en_GB.UTF-8", "30/01/2007", QDate(2007, 1, 30),
     QDate(2010, 2, 15)},
};

INSTANTIATE_TEST_SUITE_P(Locales, DateEntryTest, ::testing::ValuesIn(kTypedDates),
                         [](const auto& info) { return std::string(info.param.name); });

class DateEditingTest : public DateEntryTest {};

// Typing one part leaves the others as they were, and the arrows step the part the edit moved
// on to.
TEST_P(DateEditingTest, APartTypedAloneKeepsTheOthers) {
    dateEdit()->setDate(QDate(2010, 2, 15));
    tabIntoTheDateAndType("4");
    EXPECT_EQ(dateEdit()->date(), QDate(2010, 4, 15));
    QTest::keyClick(dateEdit(), Qt::Key_Up);
    EXPECT_EQ(dateEdit()->date(), QDate(2010, 4, 16));
}

INSTANTIATE_TEST_SUITE_P(MonthFirst, DateEditingTest,
                         ::testing::Values(TypedDate{"C", "C", "", QDate()}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
