// FInputScript: a scripted run of input, read from text or built in code: lines of (frame or
// time, key or action, value). The scripted input driver feeds them through the real input path.
//
// Text form, one entry a line; '#' starts a comment, blank lines are skipped:
//   f12   SpaceBar            1       # frame 12 of the run (the first frame is f0): press
//   f20   SpaceBar            0       #   ... release
//   1.5s  Gamepad_LeftX       0.75    # 1.5 s after the run started: an axis value
//   f30   Gamepad_Left2D      0 1     # a 2D key takes two numbers
//   f40   action:IA_Move      0 1     # an input action by name, held until a line sets it to 0
//   f300  cmd:GodMode true            # a console line, run as if typed (the rest of the line)
//   12s   cmd:Travel /Game/Maps/TestLevel
//
// Rules a caller must know: Parse refuses the whole text (false, OutError "line N: ...") at the
// first bad line and leaves OutScript as it was; entries run in time order, ties in line order,
// and a line that goes back in time is told in Warnings.
#pragma once

#include "Containers/Array.h"
#include "InputCoreTypes.h"

struct ENHANCEDINPUT_API FInputScriptLine
{
    // Exactly one of Frame and Seconds is used: a frame when Frame >= 0, else Seconds.
    int32 Frame = -1;
    double Seconds = 0.0;
    // A key, or (when ActionName is set) an input action found by object name, or (when Command
    // is set) a console line.
    FKey Key;
    FName ActionName;
    FString Command;
    FVector Value = FVector::ZeroVector;
    int32 NumValues = 1;
    int32 SourceLine = 0;

    bool IsAction() const { return !ActionName.IsNone(); }
    bool IsCommand() const { return !Command.IsEmpty(); }
    // "f12 SpaceBar 1" style, for logs; GetWhen is its "f12" (or "1.500s").
    FString ToString() const;
    FString GetWhen() const;
};

struct ENHANCEDINPUT_API FInputScript
{
    TArray<FInputScriptLine> Lines;
    // What Parse read but would not have run as written, one line each: a line earlier in time
    // than the line of its unit (frames, seconds) before it ("line 7 (f30) comes before line 5
    // (f40) in time; ...").
    TArray<FString> Warnings;

    static bool Parse(const FString& Text, FInputScript& OutScript, FString& OutError);
    // Reads and parses a file; a missing file is an error too.
    static bool LoadFromFile(const FString& Path, FInputScript& OutScript, FString& OutError);
    // Adds an entry from code (keeps Lines in run order).
    void AddKey(int32 Frame, const FKey& Key, float Value);
    void AddAction(int32 Frame, FName ActionName, const FVector& Value);
};
