// The example projects the project file tests share.
#pragma once

#include "projectfile/projectfile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/resource.h>

namespace velmora::testing {

// Points and M/d/yyyy, as the example files are written.
FormatSettings pointSettings();
// A decimal comma and dd.MM.yyyy.
FormatSettings commaSettings();

// A project with user intensities, three rainfall rows and a rectangular weir.
ProjectValues weirProject();
// The same project with a stage-discharge table, and with a circular orifice.
ProjectValues stageTableProject();
ProjectValues circularOrificeProject();

// The files of those three projects, byte for byte.
extern const std::string kWeirFile;
extern const std::string kStageTableFile;
extern const std::string kCircularOrificeFile;

// The text with every LF preceded by a CR.
std::string withCrLf(const std::string& lfText);

// The text with the first `from` replaced by `to`; a `from` the text does not hold fails the
// test.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// While it lives, no file may grow beyond `bytes`: a write past the limit fails as it would
// on a full disk (the signal the limit raises is ignored, so the write returns an error
// instead of ending the process). applied() says whether the limit took effect.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &previous_) != 0)
            return;
        rlimit small = previous_;
        small.rlim_cur = bytes;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        applied_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        if (applied_)
            setrlimit(RLIMIT_FSIZE, &previous_);
        if (previousHandler_ != SIG_ERR)
            std::signal(SIGXFSZ, previousHandler_);
    }

    bool applied() const { return applied_; }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_ERR;
    bool applied_ = false;
};

} // namespace velmora::testing
