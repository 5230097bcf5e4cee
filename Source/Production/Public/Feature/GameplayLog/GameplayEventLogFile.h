// FGameplayEventLogFile: the file the gameplay event log is written to. The lines of a frame are
// kept in memory and written with one write when the frame ends (EndFrame), so a crash or a kill
// loses at most the frame it happened in, and frames without lines cost nothing.
//
// Rules a caller must know:
// - Open creates the file or empties it. Any path the process may write is taken, devices too
//   (a log to /dev/full or a pipe is the caller's choice).
// - A line is never split across writes: a file cut short by a crash can only lack the end of its
//   last line, and a last line without its newline is the mark of that.
// - EndFrame is called by the owner after every engine frame; Close (or destruction) writes what
//   is left. A write that fails drops its frame's lines (the next frame does not write them twice)
//   and is remembered: HasFailed and GetFailure tell it, Close answers false.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"

#include <cstdio>

class PRODUCTION_API FGameplayEventLogFile
{
public:
    FGameplayEventLogFile() = default;
    ~FGameplayEventLogFile();
    FGameplayEventLogFile(const FGameplayEventLogFile&) = delete;
    FGameplayEventLogFile& operator=(const FGameplayEventLogFile&) = delete;

    // False when the file cannot be made (nothing is kept open then).
    bool Open(const FString& InPath);
    bool IsOpen() const { return File != nullptr; }
    // Keeps one line (without its newline) for the end of the frame.
    void AddLine(const FString& Line);
    // Writes the frame's lines in one write. True when there was nothing to write or all of it was
    // written.
    bool EndFrame();
    // Writes what is left and closes the file; true when every write since Open succeeded.
    bool Close();
    bool HasFailed() const { return !Failure.IsEmpty(); }
    // Why the first failed write failed (the system's error text), empty while none has.
    const FString& GetFailure() const { return Failure; }

private:
    void Fail(int Error);

    std::FILE* File = nullptr;
    FString Pending;
    FString Failure;
};
