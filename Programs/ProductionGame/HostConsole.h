// Console input of the host. Lines come from standard input on a reader thread (with line
// editing and history when it is a terminal) and are handed to the game thread, which takes
// them between frames. The end of input is reported once every line has been taken.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <memory>

class FHostConsole
{
public:
    FHostConsole();
    ~FHostConsole();

    bool IsInteractive() const;
    // Moves the lines typed since the last call into OutLines.
    void TakeLines(TArray<FString>& OutLines);
    // True once standard input has ended and every line was taken.
    bool IsFinished() const;

    // Shared with the reader thread, which may outlive this object.
    struct FState;

private:
    std::shared_ptr<FState> State;
};
