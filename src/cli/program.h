// velmora-cli as the shell runs it. run, check, design and size run in this process, which
// loads no Qt, so they start in a few milliseconds; report and plot draw with Qt, and this
// process leaves them to velmora-cli-draw, which runs the same command with the same words,
// standard streams and exit status. That program lies in LIBEXECDIR/velmora, found from where
// this one lies, in the build tree as where it is installed.
#pragma once

namespace velmora {

// argc and argv as main receives them; returns the exit status. For report and plot this
// process becomes velmora-cli-draw, and the call returns only when that program cannot be
// started (exit 2, the reason on stderr).
int runCliProgram(int argc, char** argv);

} // namespace velmora
