// Nothing typed is lost: Exit, New and Open keep inputs nobody saved in the Recovered folder,
// and a running copy follows the typing.
#include "mainwindowfixture.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace velmora {
namespace {

using ::testing::HasSubstr;

class RecoveryTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        main().unsavedWork().setFolder(RecoveryFolder(folder_.path()));
    }

    QStringList recovered() const {
        return QDir(folder_.path()).entryList({QStringLiteral("Recovered *.vlm")}, QDir::Files);
    }

    QString recoveredText(int i = 0) const {
        QFile file(folder_.filePath(recovered().at(i)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    bool runningCopyHas(const char* text) const {
        QFile copy(runningCopyPath());
        return copy.open(QIODevice::ReadOnly) && copy.readAll().contains(text);
    }

    bool runningCopyExists() const { return QFile::exists(runningCopyPath()); }

    // The worked example typed, with a rainfall cell of its own.
    void typeProject() {
        typeWorkedExampleInputs();
        grid("sgMethodOne")->setCellText(2, 3, QStringLiteral("1.75"));
    }

    QString runningCopyPath() const { return RecoveryFolder(folder_.path()).runningCopyPath(); }

    QTemporaryDir folder_;
};

// Type, Exit, start again, find the file, open it: the same inputs.
TEST_F(RecoveryTest, ExitKeepsTypedWorkThatOpensToTheSameControls) {
    typeProject();
    const std::string typed = main().session().inputsAsFileText();
    main().close();
    ASSERT_EQ(recovered().size(), 1);
    EXPECT_FALSE(runningCopyExists());
    EXPECT_EQ(recoveredText().toStdString(), typed);

    ScriptedDialogs dialogs;
    VelmoraWindows again = createWindows(dialogs, help_, settings());
    again.VelmoraMainFrm->openFile(folder_.filePath(recovered().at(0)));
    EXPECT_EQ(again.VelmoraMainFrm->session().inputsAsFileText(), typed);
    const MainWindowControls controls = again.VelmoraMainFrm->controlsSnapshot();
    EXPECT_EQ(controls.edtProjDes, "Example detention pond");
    EXPECT_EQ(controls.EditWeirLength, "12.00");
    EXPECT_EQ(again.VelmoraMainFrm->rainfallGrid().cell(2, 3), "1.750");
    dialogs.verifyAllShown();
}

// Only inputs that differ from what was started with, opened or saved are kept.
TEST_F(RecoveryTest, KeepsOnlyWorkNobodySaved) {
    main().close(); // the defaults as started
    EXPECT_TRUE(recovered().isEmpty());
    main().show();

    const QString example = QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm");
    main().openFile(example);
    main().openFile(example); // nothing changed in between
    EXPECT_TRUE(recovered().isEmpty());

    typeInto("EditPSA", QStringLiteral("1.5"));
    main().openFile(example); // Open discards the typing: kept first
    ASSERT_EQ(recovered().size(), 1);
    EXPECT_THAT(recoveredText().toStdString(), HasSubstr("\r\n1.500\r\n"));

    typeInto("EditPSA", QStringLiteral("1.7"));
    main().tbnNewFileClick(); // so does New
    EXPECT_EQ(recovered().size(), 2);

    typeProject();
    QTemporaryDir saved;
    dialogs_.expectFileToSave(saved.filePath(QStringLiteral("saved.vlm")));
    main().Save1Click();
    main().close();
    EXPECT_EQ(recovered().size(), 2);
}

// The running copy holds the inputs within seconds of a change and goes once they are saved
// or the window closes having kept them.
TEST_F(RecoveryTest, ARunningCopyFollowsTheTyping) {
    typeProject();
    main().unsavedWork().writeRunningCopy();
    ASSERT_TRUE(runningCopyExists());
    QFile copy(runningCopyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll().toStdString(), main().session().inputsAsFileText());

    typeInto("EditPSA", QStringLiteral("0.8")); // the timer writes it by itself
    QTRY_VERIFY_WITH_TIMEOUT(runningCopyHas("\r\n0.800\r\n"), 8000);

    QTemporaryDir saved;
    dialogs_.expectFileToSave(saved.filePath(QStringLiteral("saved.vlm")));
    main().Save1Click();
    EXPECT_FALSE(runningCopyExists());
}

// A value Save would refuse is kept as typed; a folder that cannot be written stops nothing.
TEST_F(RecoveryTest, KeepsWhatSaveWouldRefuseAndNeverStopsTheCommand) {
    typeProject();
    edit("EditPSA")->setText(QStringLiteral("0.7x"));
    main().close();
    ASSERT_EQ(recovered().size(), 1);
    EXPECT_THAT(recoveredText().toStdString(), HasSubstr("\r\n0.7x\r\n"));
    EXPECT_THAT(recoveredText().toStdString(), HasSubstr("Example detention pond"));

    main().show();
    QFile blocker(folder_.filePath(QStringLiteral("not a folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    main().unsavedWork().setFolder(RecoveryFolder(blocker.fileName()));
    typeInto("EditPSA", QStringLiteral("0.9"));
    main().close();
    EXPECT_FALSE(main().isVisible());
}

// The pond storage is kept too: as Save writes it, or as typed when Save would refuse it.
TEST_F(RecoveryTest, KeepsThePondStorage) {
    typeProject();
    PondStorageText storage;
    storage.type = StorageType::ElevationVolume;
    storage.rows = {{"25", "0"}, {"26", "1.1"}, {"27", "2.5"}};
    main().setPondStorage(storage);
    main().close();
    ASSERT_EQ(recovered().size(), 1);
    EXPECT_THAT(recoveredText().toStdString(),
                HasSubstr("\r\n[storage]\r\ntype elevation-volume\r\nrow 25 0\r\nrow 26 "
                          "1.1\r\nrow 27 2.5\r\n"));

    main().show();
    storage.rows[1].value = "1.1?";
    main().setPondStorage(storage);
    main().close();
    ASSERT_EQ(recovered().size(), 2);
    bool typedKept = false;
    for (int i = 0; i < recovered().size(); ++i)
        typedKept = typedKept || recoveredText(i).contains(QStringLiteral("row 26 1.1?\r\n"));
    EXPECT_TRUE(typedKept);
}

TEST_F(RecoveryTest, TheOpenDialogShowsTheFolder) {
    dialogs_.expectFileToOpen(std::nullopt);
    main().Open1Click();
    ASSERT_EQ(dialogs_.fileRequests().size(), 1U);
    EXPECT_TRUE(dialogs_.fileRequests()[0].sidebarFolders.contains(folder_.path()));
}

} // namespace
} // namespace velmora
