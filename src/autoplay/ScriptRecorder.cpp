/*
 * Sends text through one C stream and funnels each result into a single stored error, so writing
 * carries on after a failure and Close gives the verdict for everything since Open.
 */
#include "autoplay/ScriptRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/app/ScriptWriter.h"

namespace {
std::string ErrnoText() {
    // Relies on the caller zeroing errno before its stdio call; otherwise an older error's text
    // could appear here.
    return errno ? std::strerror(errno) : "write error";
}
}  // namespace

ScriptRecorder::~ScriptRecorder() {
    Close();
}

bool ScriptRecorder::Open(const std::string& path) {
    Close();
    failed.clear();
    errno = 0;
    file = std::fopen(path.c_str(), "w");
    if (!file) failed = ErrnoText();
    return file != nullptr;
}

void ScriptRecorder::Check(bool ok) {
    // The first failure is kept, since later ones are often just its consequences.
    if (!ok && failed.empty()) failed = ErrnoText();
}

void ScriptRecorder::WriteHeader(std::uint64_t seed, double fixedDt, const char* lang) {
    if (!file) return;
    errno = 0;
    // Exactly HeaderLines lines, so the actions keep the line numbers the bot's own trace gave them.
    Check(
        std::fprintf(file,
                     "# The taps and keys of an --autoplay session; play them again with its seed, step and "
                     "language:\n"
                     "# iceberry --headless --fixed-dt %.7g --seed %llu --lang %s --script FILE\n"
                     "# seed %llu step %.7g lang %s\n",
                     fixedDt, static_cast<unsigned long long>(seed), lang,
                     static_cast<unsigned long long>(seed), fixedDt, lang) > 0);
}

void ScriptRecorder::Write(const engine::ScriptAction& a) {
    if (!file) return;
    line.clear();
    engine::ScriptWriter::Append(line, a);
    errno = 0;
    Check(std::fputs(line.c_str(), file) >= 0);
}

bool ScriptRecorder::Close() {
    // With no file open this repeats the last verdict: false after a failed Open, true if nothing
    // was ever opened.
    if (!file) return failed.empty();
    errno = 0;
    // Buffered text may meet a full disk only here.
    Check(std::fflush(file) == 0 && !std::ferror(file));
    errno = 0;
    Check(std::fclose(file) == 0);
    file = nullptr;
    return failed.empty();
}
