/*
 * Feeds console input to the game through a queue: a detached thread blocks on standard input and
 * adds trimmed lines under a mutex, and the owner empties the queue between frames without waiting
 * for input.
 */
#include "HostConsole.h"

#include <cstdio>
#include <cstdlib>
#include <editline/readline.h>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

struct FHostConsole::FState
{
    std::mutex Mutex;
    TArray<FString> Pending;
    bool bEnded = false;
    bool bInteractive = false;
};

namespace
{
void ReadLines(const std::shared_ptr<FHostConsole::FState>& State)
{
    while (true)
    {
        FString Line;
        if (State->bInteractive)
        {
            char* Raw = readline("> ");
            if (!Raw)
            {
                break;
            }
            // Empty lines stay out of the history but are still queued, as in the branch without a
            // terminal.
            if (*Raw)
            {
                add_history(Raw);
            }
            Line = Raw;
            std::free(Raw);
        }
        else
        {
            std::string Raw;
            if (!std::getline(std::cin, Raw))
            {
                break;
            }
            Line = FString(std::move(Raw));
        }
        std::lock_guard Lock(State->Mutex);
        State->Pending.Add(Line.TrimStartAndEnd());
    }
    std::lock_guard Lock(State->Mutex);
    State->bEnded = true;
}
} // namespace

FHostConsole::FHostConsole() : State(std::make_shared<FState>())
{
    // Set before the thread starts and not changed afterwards, so both threads read it without the
    // mutex.
    State->bInteractive = isatty(STDIN_FILENO) != 0;
    // The reader may sit in a blocking read when the game quits; it holds its own reference to
    // the shared state, so it is left to end with the process.
    std::thread(ReadLines, State).detach();
}

FHostConsole::~FHostConsole() = default;

bool FHostConsole::IsInteractive() const
{
    return State->bInteractive;
}

void FHostConsole::TakeLines(TArray<FString>& OutLines)
{
    std::lock_guard Lock(State->Mutex);
    OutLines.Append(State->Pending);
    State->Pending.Reset();
}

bool FHostConsole::IsFinished() const
{
    std::lock_guard Lock(State->Mutex);
    // The end alone is not enough: with two lines still pending this stays false until TakeLines
    // has emptied the queue.
    return State->bEnded && State->Pending.IsEmpty();
}
