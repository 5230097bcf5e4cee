// FGameplayEventLogFile: the file the gameplay event log is written to. The lines of a frame are
// kept in memory and written with one write when the frame ends (EndFrame), so a crash or a kill
// loses at most the frame it happened in, and frames without lines cost nothing.
//
// Rules a caller must know:
// - Open creates the file or empties it; every write goes through IFileSystem::Get().
// - A line is never split across writes: a file cut short by a crash can only lack the end of its
//   last line, and a last line without its newline is the mark of that.
// - EndFrame is called by the owner after every engine frame; destruction writes what is left.
//   Game thread only.
#pragma once

#include "CoreMinimal.h"

class PRODUCTION_API FGameplayEventLogFile
{
public:
    FGameplayEventLogFile() = default;
    ~FGameplayEventLogFile();
    FGameplayEventLogFile(const FGameplayEventLogFile&) = delete;
    FGameplayEventLogFile& operator=(const FGameplayEventLogFile&) = delete;

    // False when the file cannot be made (nothing is kept open then).
    bool Open(const FString& InPath);
    bool IsOpen() const { return !Path.IsEmpty(); }
    // Keeps one line (without its newline) for the end of the frame.
    void AddLine(const FString& Line);
    // Writes the frame's lines in one write. True when there was nothing to write or all of it was
    // written; on a failure the lines are dropped (the next frame does not write them twice).
    bool EndFrame();

private:
    FString Path;
    FString Pending;
};
