// The grid key filter: what typed keys leave in a rainfall cell.
#include "app/gridkeyfilter.h"
#include "mainwindowfixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora {
namespace {

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    GridKey verdict;
};

class FilterGridKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FilterGridKeyTest, DecidesByKeyAndText) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(filterGridKey(c.key, c.modifiers, QString::fromLatin1(c.text), QLatin1Char(',')),
              c.verdict);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

const KeyCase kKeyCases[] = {
    {"Digit", Qt::Key_7, kNone, "7", GridKey::Pass},
    {"Point", Qt::Key_Period, kNone, ".", GridKey::Pass},
    {"LocaleComma", Qt::Key_Comma, kNone, ",", GridKey::Pass},
    {"Minus", Qt::Key_Minus, kNone, "-", GridKey::Pass},
    {"Exponent", Qt::Key_E, kNone, "e", GridKey::Pass},
    {"Letter", Qt::Key_A, kNone, "a", GridKey::Ignore},
    {"Blank", Qt::Key_Space, kNone, " ", GridKey::Ignore},
    {"AccentedLetter", Qt::Key_Eacute, kNone, "\xe9", GridKey::Ignore},
    {"CtrlC", Qt::Key_C, kCtrl, "\x03", GridKey::Pass},
    {"CtrlV", Qt::Key_V, kCtrl, "\x16", GridKey::Pass},
    {"CtrlXTypesNothing", Qt::Key_X, kCtrl, "\x18", GridKey::Ignore},
    {"CtrlZTypesNothing", Qt::Key_Z, kCtrl, "\x1a", GridKey::Ignore},
    {"CtrlJ", Qt::Key_J, kCtrl, "\n", GridKey::LineFeed},
    {"CtrlEnter", Qt::Key_Return, kCtrl, "\r", GridKey::LineFeed},
    {"CtrlKeypadEnter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "\r",
     GridKey::LineFeed},
    {"Backspace", Qt::Key_Backspace, kNone, "\b", GridKey::Pass},
    {"Enter", Qt::Key_Return, kNone, "\r", GridKey::Pass},
    {"Tab", Qt::Key_Tab, kNone, "\t", GridKey::Pass},
    {"Delete", Qt::Key_Delete, kNone, "\x7f", GridKey::Pass},
    {"Escape", Qt::Key_Escape, kNone, "\x1b", GridKey::Pass},
    {"Arrow", Qt::Key_Left, kNone, "", GridKey::Pass},
    {"CtrlArrow", Qt::Key_Left, kCtrl, "", GridKey::Pass},
    {"F2", Qt::Key_F2, kNone, "", GridKey::Pass},
    {"AltGrTypesItsCharacter", Qt::Key_2, Qt::ControlModifier | Qt::AltModifier, "@",
     GridKey::Ignore},
};

INSTANTIATE_TEST_SUITE_P(Cases, FilterGridKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GridTypingTest : public MainWindowFixture {
  protected:
    // The cell editor of rainfall cell (column, row), open and empty.
    QLineEdit* emptyCellEditor(int column, int row) {
        StringGridWidget* rain = grid("sgMethodOne");
        rain->setCellText(column, row, QString());
        rain->setFocus();
        rain->setCurrentCell(row - 1, column);
        if (openCellEditor(rain) == nullptr)
            rain->editItem(rain->item(row - 1, column));
        QLineEdit* editor = openCellEditor(rain);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
};

// Typing into a cell: characters that cannot be part of a number never reach it, nothing is
// turned into a digit, and what is typed goes to the cell at once.
TEST_F(GridTypingTest, TypedTextReachesTheCellFiltered) {
    struct Typed {
        const char* keys;
        const char* cell;
    };
    const Typed cases[] = {
        {"-1", "-1"}, {"2,5", "25"}, {"abc1.5", "1.5"}, {" 3 ", "3"}, {"1e-3", "1e-3"}, {"x", ""},
    };
    StringGridWidget* rain = grid("sgMethodOne");
    for (const Typed& typed : cases) {
        QLineEdit* editor = emptyCellEditor(2, 3);
        QTest::keyClicks(editor, QString::fromLatin1(typed.keys));
        EXPECT_EQ(editor->text().toStdString(), typed.cell) << typed.keys;
        EXPECT_EQ(rain->cell(2, 3), typed.cell) << typed.keys;
    }
}

TEST_F(GridTypingTest, ControlKeysOfTheCell) {
    StringGridWidget* rain = grid("sgMethodOne");
    QLineEdit* editor = emptyCellEditor(1, 1);
    QTest::keyClicks(editor, QStringLiteral("12"));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "12"); // neither cut nor replaced by a digit
    QTest::keyClick(editor, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(rain->rowCount(), 14); // a line feed adds rows to the stage grid only
    EXPECT_EQ(editor->text(), "12");
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(rain->cell(1, 1), "1");

    // Pasted text is not filtered.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rain->cell(1, 1), "ab");
}

TEST_F(GridTypingTest, AKeyOnTheGridItselfIsFilteredBeforeAnEditorOpens) {
    StringGridWidget* rain = grid("sgMethodOne");
    rain->setCurrentCell(0, 0);
    QTest::keyClick(rain, Qt::Key_Q);
    EXPECT_EQ(rain->cell(0, 1), "0.0833");
}

TEST_F(GridTypingTest, TabAndShiftTabMoveBetweenCellsWithTheEditorOpen) {
    StringGridWidget* rain = grid("sgMethodOne");
    QLineEdit* editor = emptyCellEditor(1, 2);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(rain->currentColumn(), 2);
    EXPECT_EQ(rain->currentRow(), 1);
    ASSERT_NE(openCellEditor(rain), nullptr);
    QTest::keyClick(openCellEditor(rain), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(rain->currentColumn(), 1);
    EXPECT_NE(openCellEditor(rain), nullptr);
}

TEST_F(GridTypingTest, PastingABlockFillsCellsAndAddsRows) {
    StringGridWidget* rain = grid("sgMethodOne");
    rain->setCurrentCell(12, 0); // row 13, the last
    QGuiApplication::clipboard()->setText(
        QStringLiteral("30\t7\t5.1\t9\t8.2\t11\r\n36\t7.5\t5.3\t9.4\t8.6\t11.6\r\n"));
    QTest::keyClick(rain, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rain->rowCount(), 15);
    EXPECT_EQ(rain->cell(0, 13), "30");
    EXPECT_EQ(rain->cell(5, 14), "11.6");
}

class CommaGridTypingTest : public GridTypingTest {
  protected:
    FormatSettings settings() const override { return FormatSettings{',', "dd.MM.yyyy"}; }
};

TEST_F(CommaGridTypingTest, TheLocalesSeparatorCanBeTyped) {
    QLineEdit* editor = emptyCellEditor(2, 3);
    QTest::keyClicks(editor, QStringLiteral("2,5"));
    EXPECT_EQ(editor->text(), "2,5");
}

TEST_F(MainWindowFixture, IntensityGridTakesAnyText) {
    StringGridWidget* intensities = grid("sgUsrNtnsty");
    intensities->setFocus();
    intensities->setCurrentCell(0, 1);
    QTest::keyClicks(intensities, QStringLiteral("a"));
    QLineEdit* editor = openCellEditor(intensities);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("b c"));
    EXPECT_EQ(intensities->cell(1, 1), "ab c");
}

// The point of a cell (column, row as the engine counts them) in the grid's viewport.
QPoint cellPoint(StringGridWidget* grid, int column, int row) {
    return grid->visualRect(grid->model()->index(row - 1, column)).center();
}

// How the user reaches a cell or opens its editor, and what typing then does to its text.
class CellEditingTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    // The open editor's text after typing into it, as the cell holds it too.
    static std::string typedInto(StringGridWidget* grid, const char* keys) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        QLineEdit* editor = openCellEditor(grid);
        EXPECT_NE(editor, nullptr);
        return editor != nullptr ? editor->text().toStdString() : std::string();
    }

    // A double click as the mouse gives it: press and release, then a press and the double
    // click on whatever is under the mouse by then (the editor the first press opened, in the
    // grids whose editor follows the current cell).
    static void doubleClick(StringGridWidget* grid, QPoint at) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QWidget* under = grid->viewport()->childAt(at);
        QWidget* second = under != nullptr ? under : grid->viewport();
        const QPoint there = second->mapFrom(grid->viewport(), at);
        QTest::mousePress(second, Qt::LeftButton, {}, there);
        QTest::mouseDClick(second, Qt::LeftButton, {}, there);
        QTest::mouseRelease(second, Qt::LeftButton, {}, there);
    }

    // Rainfall cell (1, 2), 1.3, made current with its editor open.
    StringGridWidget* rainfallCellOpen() {
        StringGridWidget* rain = grid("sgMethodOne");
        rain->setFocus(Qt::OtherFocusReason);
        rain->setCurrentCell(1, 1);
        return rain;
    }
};

struct ReachCase {
    const char* name;
    void (*reach)(StringGridWidget* rain); // from cell (1, 2) with its editor open
    int column;
    int row;
    const char* before;
};

class ReachedCellTest : public CellEditingTest, public ::testing::WithParamInterface<ReachCase> {};

// Typing into a cell reached by Tab, an arrow or one click replaces its text, as in a
// spreadsheet, and the cell holds what was typed at once.
TEST_P(ReachedCellTest, TypingReplacesTheText) {
    const ReachCase& c = GetParam();
    StringGridWidget* rain = rainfallCellOpen();
    c.reach(rain);
    ASSERT_EQ(rain->currentColumn(), c.column);
    ASSERT_EQ(rain->currentRow(), c.row - 1);
    EXPECT_EQ(rain->cell(c.column, c.row), c.before);
    EXPECT_EQ(typedInto(rain, "24"), "24");
    EXPECT_EQ(rain->cell(c.column, c.row), "24");
}

const ReachCase kReachCases[] = {
    {"Tab", [](StringGridWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, 2,
     2, "1.478"},
    {"ShiftTab",
     [](StringGridWidget*) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
     },
     0, 2, "0.25"},
    {"ArrowDown",
     [](StringGridWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); }, 1, 3,
     "2.1"},
    {"ArrowUp", [](StringGridWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); },
     1, 1, "0.6"},
    {"OneClick",
     [](StringGridWidget* rain) {
         QTest::mouseClick(rain->viewport(), Qt::LeftButton, {}, cellPoint(rain, 3, 4));
     },
     3, 4, "3.05"},
};

INSTANTIATE_TEST_SUITE_P(Ways, ReachedCellTest, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

// F2, a double click or a click into the open editor put the caret at the end of the text
// (the clicks land right of the short text), so typing adds to it.
TEST_F(CellEditingTest, F2AndClicksIntoTheEditorPlaceTheCaret) {
    StringGridWidget* rain = rainfallCellOpen();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(typedInto(rain, "4"), "1.34");

    QTest::mouseClick(rain->viewport(), Qt::LeftButton, {}, cellPoint(rain, 2, 3));
    QLineEdit* editor = openCellEditor(rain);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "2.144");
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rect().center());
    EXPECT_EQ(typedInto(rain, "5"), "2.1445");

    // A double click on another cell: its first press opens the editor over the cell, and the
    // rest of the click lands in it.
    doubleClick(rain, cellPoint(rain, 2, 4));
    EXPECT_EQ(typedInto(rain, "6"), "2.76");
    EXPECT_EQ(rain->cell(2, 4), "2.76");
}

// A reached cell still goes through the key filter: a letter never replaces its text, the
// locale's separator does, and Ctrl+J adds a stage row without touching the cell.
TEST_F(CellEditingTest, TheKeyFilterHoldsInAReachedCell) {
    StringGridWidget* rain = rainfallCellOpen();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(openCellEditor(rain)->selectedText(), "1.478");
    EXPECT_EQ(typedInto(rain, "x2.5"), "2.5");

    main().setDischargeMethod(3);
    main().ComboBoxSelDischMethdChange();
    StringGridWidget* stage = grid("stageDisch");
    stage->setCellText(0, 1, QStringLiteral("24.5"));
    stage->setFocus(Qt::OtherFocusReason);
    stage->setCurrentCell(0, 0);
    dialogs_.expectMessage(QStringLiteral("Information"),
                           QStringLiteral("1 row added to Stage-Disch Table"),
                           MessageIcon::Information);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(stage->rowCount(), 6);
    EXPECT_EQ(stage->cell(0, 1), "24.5");
}

// The intensity grid opens its editor when typing starts, on a double click or on F2: typing
// replaces, the other two place the caret.
TEST_F(CellEditingTest, IntensityCellsOpenWhenTypingStarts) {
    StringGridWidget* intensities = grid("sgUsrNtnsty");
    const char* texts[] = {"4.5", "5.2", "6.1"};
    for (int r = 1; r <= 3; ++r)
        intensities->setCellText(1, r, QString::fromLatin1(texts[r - 1]));
    intensities->setFocus(Qt::OtherFocusReason);
    intensities->setCurrentCell(0, 1); // the 5-year cell
    EXPECT_EQ(openCellEditor(intensities), nullptr);
    EXPECT_EQ(typedInto(intensities, "7"), "7");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    intensities->setCurrentCell(1, 1);
    QTest::keyClick(intensities, Qt::Key_F2);
    EXPECT_EQ(typedInto(intensities, "4"), "5.24");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    doubleClick(intensities, cellPoint(intensities, 1, 3));
    EXPECT_EQ(typedInto(intensities, "9"), "6.19");
    EXPECT_EQ(intensities->cell(1, 3), "6.19");
}

} // namespace
} // namespace velmora
