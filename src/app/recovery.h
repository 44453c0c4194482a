// Typed work kept where the user can find it: a command that is about to discard inputs nobody
// saved writes them first to a dated file of the "Recovered" folder, and a running copy of the
// inputs follows the typing, so a crash or a power cut loses only its last seconds.
#pragma once

#include "platform/conversions.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <string>

namespace velmora {

struct OpenedProject;

// The inputs of a copy of the window's controls as Save writes them (the same writer, the same
// bytes). Where Save would refuse a value (a text that is not a number, a table too long for a
// file), the same lines hold every value as typed instead, so that nothing typed is lost: such
// a file opens as far as its first value that is not a number, and reads whole in an editor.
std::string recoveryText(OpenedProject& copy, const FormatSettings& settings);

class RecoveryFolder {
  public:
    // How many recovered files the folder keeps: the newest.
    static constexpr int kKeptFiles = 50;

    // The "Recovered" folder of the user's data folder.
    static QString defaultPath();

    explicit RecoveryFolder(QString path = defaultPath());

    const QString& path() const { return path_; }

    // Writes a project file's text to a new file named for this moment ("Recovered
    // 2026-12-12 14-05-33.vlm") and removes the oldest beyond kKeptFiles. Returns the file's
    // path. Throws std::runtime_error saying why when it cannot be written.
    QString keep(const std::string& text) const;

    // The copy that follows the typing, one per running program, rewritten in place through a
    // temporary file. Throws std::runtime_error saying why when it cannot be written.
    void writeRunningCopy(const std::string& text) const;
    void removeRunningCopy() const;
    QString runningCopyPath() const;

  private:
    void makeFolder() const;
    void removeOldest() const;

    QString path_;
};

// The inputs nobody saved: what they were when last opened, saved or started with, the dated
// copy a command writes before it discards them, and the running copy that follows the typing.
// A failed write never stops the command: it is told on the error stream.
class UnsavedWork {
  public:
    // The longest a change waits before the running copy holds it.
    static constexpr int kRunningCopyDelayMs = 4000;

    // `inputsText` gives the inputs as Save would write them at this moment.
    explicit UnsavedWork(std::function<std::string()> inputsText);

    const RecoveryFolder& folder() const { return folder_; }
    void setFolder(RecoveryFolder folder) { folder_ = std::move(folder); }

    // An input changed: the running copy follows within kRunningCopyDelayMs.
    void noteChange();

    // Before Exit, New or Open discard the inputs: a dated copy when they differ from what was
    // last opened, saved or started with.
    void keepBeforeDiscarding();

    // The inputs now stand as this text in a file (Open, Save) or as a fresh start (New).
    void noteSaved(std::string text);
    void noteSavedAsTheyStand() { noteSaved(inputsText_()); }

    // Writes the running copy now, as the change timer does; removes it when the inputs are
    // what was saved.
    void writeRunningCopy();

    // The window closes: unsaved inputs are kept, and the running copy goes.
    void close();

  private:
    std::function<std::string()> inputsText_;
    RecoveryFolder folder_;
    std::string savedText_;
    QTimer runningCopy_;
};

} // namespace velmora
