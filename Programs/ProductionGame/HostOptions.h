// The host's command-line options. Parsed once at start-up from the engine-style command line
// ("-Frames=120 -ExecCmds="help;quit" -Saved=DIR -FixedStep=0.0166"): the line is split into
// tokens first (whitespace outside quotes separates them; quotes are removed), then each token
// "-Key=Value" of the host's keys (any letter case) is read, and the switch "-LogFrames". Other
// tokens are left to the rest of the engine; an option that nothing reads gets a warning (the host
// runs on, as the engine does with switches it does not know). An unbalanced quote, a host key
// without a value, a malformed number, a -Project that is not an existing folder and a -Saved that
// is not a folder this process can write (it is made when missing) are errors.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct FHostOptions
{
    // Console lines to run from the first frame on, in order; a "Wait" step holds the lines after
    // it (see ProductionGame.cpp).
    TArray<FString> ExecCmds;
    // Frames to run; 0 runs until "quit" or the end of console input.
    int32 Frames = 0;
    // Seconds of game time per frame.
    double FixedStep = 1.0 / 60.0;
    // The saved folder (slots, logs, configuration overrides); empty keeps the default.
    FString SavedDir;
    // The project folder holding Config/ and Content/.
    FString ProjectDir;
    // An input script played from the first frame (-Input=FILE); empty: none.
    FString InputScript;
    // The map to start on (-Map=/Game/Maps/Arena); empty: the configured start map.
    FString StartMap;
    // The gameplay event log (-EventLog=FILE); empty: none.
    FString EventLog;
    // Crash tests: -KillAtFrame=N kills the process (SIGKILL, no clean-up) when frame N begins;
    // -KillInSlotWrite=N kills it inside the first save-slot write from frame N on, once the new
    // save is in its temporary file and before the rename over the slot. -1: off.
    int64 KillAtFrame = -1;
    int64 KillInSlotWrite = -1;
    // -LogFrames: every log line starts with the number of the frame it was written in.
    bool bLogFrames = false;
    // One line for each option that no part of the program reads, naming the nearest known one.
    TArray<FString> Warnings;

    // Reads the options; on a malformed value fills OutError and returns false.
    static bool Parse(const char* CommandLine, FHostOptions& Out, FString& OutError);
    // Map names reach console lines and paths: only the characters of package paths (letters,
    // digits, '_' and '/') are let through.
    static bool IsPlainMapName(const FString& Name);
    // Whether Name names a map that loads. Otherwise OutWhy says why, fit to follow "-Map: " or
    // "Travel: ": no map has the name (or it is not a plain map name), or the map's file is there
    // but could not be read (the reader's error, with its line).
    enum class EMapLookup : uint8
    {
        Found,
        NoSuchMap,
        Unreadable,
    };
    static EMapLookup FindMap(const FString& Name, FString& OutWhy);
};
