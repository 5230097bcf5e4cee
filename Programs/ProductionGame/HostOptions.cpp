/*
 * Turns the command line into an FHostOptions in stages: split it into tokens, collect the raw
 * text of each host key, then convert and check the values one after another. The first bad value
 * stops the parse with a message, and Out may then already hold some of the values. Unknown
 * options add a warning and do not stop it. The map lookup at the end serves start-up and travel
 * alike, and tells a name without a map from a map file that is there but does not load.
 */
#include "HostOptions.h"

#include "Engine/MapDescription.h"
#include "Logging/LogSafeText.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/FileSystem.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"

#include <limits>
#include <unistd.h>

namespace
{
// Splits the command line at whitespace outside quotes; quotes group text and are removed
// (-Saved="/a b" is the token -Saved=/a b). False for a quote that is never closed.
bool Tokenize(const char* CommandLine, TArray<FString>& OutTokens, FString& OutError)
{
    FString Token;
    bool bInToken = false;
    bool bInQuotes = false;
    // A null command line is read as an empty one and gives no tokens.
    for (const char* Cursor = CommandLine ? CommandLine : ""; *Cursor; ++Cursor)
    {
        const char Character = *Cursor;
        if (Character == '"')
        {
            bInQuotes = !bInQuotes;
            // A quote opens a token even with nothing inside, which is why bInToken is kept apart
            // from the text: "" gives an empty token, which ReadOptions then passes over.
            bInToken = true;
            continue;
        }
        if (!bInQuotes && FChar::IsWhitespace(Character))
        {
            if (bInToken)
            {
                OutTokens.Add(Token);
                Token.Empty();
                bInToken = false;
            }
            continue;
        }
        Token.AppendChar(Character);
        bInToken = true;
    }
    if (bInQuotes)
    {
        OutError = TEXT("the command line has an unbalanced quote (\")");
        return false;
    }
    if (bInToken)
    {
        OutTokens.Add(Token);
    }
    return true;
}

// The raw text of each host key. Empty means not given, which is unambiguous because ReadOptions
// refuses a key with an empty value.
struct FOptionValues
{
    FString ExecCmds;
    FString Frames;
    FString FixedStep;
    FString Saved;
    FString Project;
    FString Input;
    FString Map;
    FString EventLog;
    FString KillAtFrame;
    FString KillInSlotWrite;
};

struct FKnownOption
{
    const char* Key;
    // A pointer to member lets one loop in ReadOptions store the value of whichever key matched.
    FString FOptionValues::*Member;
};
const FKnownOption KnownOptions[] = {
    {"ExecCmds", &FOptionValues::ExecCmds},
    {"Frames", &FOptionValues::Frames},
    {"FixedStep", &FOptionValues::FixedStep},
    {"Saved", &FOptionValues::Saved},
    {"Project", &FOptionValues::Project},
    {"Input", &FOptionValues::Input},
    {"Map", &FOptionValues::Map},
    {"EventLog", &FOptionValues::EventLog},
    {"KillAtFrame", &FOptionValues::KillAtFrame},
    {"KillInSlotWrite", &FOptionValues::KillInSlotWrite},
};
// The options other parts of the program read from the same command line.
const char* const OtherKnownOptions[] = {"LogFrames", "LogCmds", "monitor"};

// Letters to change, add or remove to turn one name into the other, in any letter case.
int32 EditDistance(const FString& From, const FString& To)
{
    const FString A = From.ToLower();
    const FString B = To.ToLower();
    // One row of the edit-distance table is enough. After Line rounds, Row[Column] is the distance
    // between the first Line letters of A and the first Column letters of B. For "map" and "mp"
    // the row goes from 0 1 2 through 1 0 1 and 2 1 1 to 3 2 1, so the distance is 1.
    TArray<int32> Row;
    for (int32 Column = 0; Column <= B.Len(); ++Column)
    {
        Row.Add(Column);
    }
    for (int32 Line = 1; Line <= A.Len(); ++Line)
    {
        // Holds the previous round's value one column to the left, which the loop has overwritten
        // by the time the next column needs it.
        int32 Diagonal = Row[0];
        Row[0] = Line;
        for (int32 Column = 1; Column <= B.Len(); ++Column)
        {
            const int32 Above = Row[Column];
            const int32 Cost = A[Line - 1] == B[Column - 1] ? 0 : 1;
            Row[Column] = FMath::Min(FMath::Min(Above + 1, Row[Column - 1] + 1), Diagonal + Cost);
            Diagonal = Above;
        }
    }
    return Row[B.Len()];
}

// The warning for an option nobody reads: its name and the known option nearest to it.
FString UnknownOptionWarning(const FString& Key)
{
    FString Nearest;
    int32 Best = std::numeric_limits<int32>::max();
    const auto Consider = [&](const char* Candidate)
    {
        const int32 Distance = EditDistance(Key, FString(Candidate));
        // Strictly less, so on a tie the candidate considered first stays, and the host's own keys
        // come before the others.
        if (Distance < Best)
        {
            Best = Distance;
            Nearest = Candidate;
        }
    };
    for (const FKnownOption& Option : KnownOptions)
    {
        Consider(Option.Key);
    }
    for (const char* Other : OtherKnownOptions)
    {
        Consider(Other);
    }
    return FString::Printf("-%s is not an option this program knows (the nearest is -%s); it is ignored",
                           *LogSafeText::Escape(Key.View()), *Nearest);
}

// Reads the host's own "-Key=Value" tokens; the options other parts of the program read pass
// through, and any other option gets a warning.
bool ReadOptions(const TArray<FString>& Tokens, FOptionValues& Out, TArray<FString>& OutWarnings,
                 FString& OutError)
{
    for (const FString& Token : Tokens)
    {
        if (!Token.StartsWith("-"))
        {
            continue;
        }
        const FString Body = Token.RightChop(1);
        // Preset to the whole body for tokens without "=", so that -LogFrames is still looked up
        // by its name. With "=", the split is at the first one: -Saved=/a=b gives the key Saved
        // and the value /a=b.
        FString Key = Body;
        FString Value;
        const bool bHasValue = Body.Split("=", &Key, &Value, ESearchCase::CaseSensitive);
        bool bKnown = false;
        for (const FKnownOption& Option : KnownOptions)
        {
            if (!Key.Equals(Option.Key, ESearchCase::IgnoreCase))
            {
                continue;
            }
            if (!bHasValue || Value.IsEmpty())
            {
                OutError = FString::Printf("-%s needs a value (-%s=...)", Option.Key, Option.Key);
                return false;
            }
            // A key given twice keeps its last value: -Frames=10 -Frames=20 leaves 20.
            Out.*Option.Member = Value;
            bKnown = true;
        }
        for (const char* Other : OtherKnownOptions)
        {
            bKnown = bKnown || Key.Equals(Other, ESearchCase::IgnoreCase);
        }
        // A lone "-" has an empty key and passes without a warning.
        if (!bKnown && !Key.IsEmpty())
        {
            OutWarnings.Add(UnknownOptionWarning(Key));
        }
    }
    return true;
}
// The saved folder must be a folder this process can write: it is made when it is missing, and
// a file created in it exclusively (and removed again) proves that it takes new files.
bool CheckSavedFolder(const FString& Saved, FString& OutError)
{
    IFileSystem& FileSystem = IFileSystem::Get();
    // Something that exists but is not a folder is refused before MakeDirectory, so that the
    // message can tell this case from a folder that cannot be made.
    if (FileSystem.GetPathKind(Saved) != EPathKind::None && !FileSystem.DirectoryExists(Saved))
    {
        OutError = FString::Printf("-Saved names \"%s\", which is not a folder", *Saved);
        return false;
    }
    if (!FileSystem.MakeDirectory(Saved, /*bTree=*/true))
    {
        OutError = FString::Printf("-Saved names \"%s\", which cannot be made as a folder", *Saved);
        return false;
    }
    // The process number keeps two hosts that check the same folder at once from using the same
    // probe file.
    const FString Probe = Saved / FString::Printf(".write-test-%d", static_cast<int32>(::getpid()));
    // A probe left by an earlier process with the same number would make the exclusive creation
    // below fail, so it is deleted first, quietly because it is usually absent.
    FileSystem.Delete(Probe, false, true, /*bQuiet=*/true);
    if (!FileSystem.SaveArrayToNewFile(TArray<uint8>(), Probe))
    {
        OutError =
            FString::Printf("-Saved names \"%s\", a folder that cannot be written (read-only?)", *Saved);
        return false;
    }
    FileSystem.Delete(Probe, false, true, /*bQuiet=*/true);
    return true;
}
} // namespace

bool FHostOptions::Parse(const char* CommandLine, FHostOptions& Out, FString& OutError)
{
    TArray<FString> Tokens;
    FOptionValues Values;
    if (!Tokenize(CommandLine, Tokens, OutError) || !ReadOptions(Tokens, Values, Out.Warnings, OutError))
    {
        return false;
    }
    if (!Values.ExecCmds.IsEmpty())
    {
        Values.ExecCmds.ParseIntoArray(Out.ExecCmds, ";");
        // Blanks around the separators are dropped: "help; quit" becomes "help" and "quit".
        for (FString& Line : Out.ExecCmds)
        {
            Line.TrimStartAndEndInline();
        }
    }
    if (!Values.Frames.IsEmpty() && (!LexTryParseString(Out.Frames, *Values.Frames) || Out.Frames < 0))
    {
        OutError = FString::Printf("-Frames takes a whole number of frames, not \"%s\"", *Values.Frames);
        return false;
    }
    // Written as !(x > 0.0) rather than x <= 0.0 so that a NaN, for which both comparisons are
    // false, is refused too.
    if (!Values.FixedStep.IsEmpty() && (!LexTryParseString(Out.FixedStep, *Values.FixedStep) ||
                                        !(Out.FixedStep > 0.0) || Out.FixedStep > 1.0))
    {
        OutError = FString::Printf("-FixedStep takes seconds per frame above 0 and at most 1, not \"%s\"",
                                   *Values.FixedStep);
        return false;
    }
    const auto ReadFrame = [&OutError](const char* Key, const FString& Text, int64& Target)
    {
        // An option that was not given succeeds and leaves Target at its default of -1, which
        // means off. A given value must be 0 or more, so -1 cannot be typed to mean off.
        if (Text.IsEmpty() || (Text.IsNumeric() && LexTryParseString(Target, *Text) && Target >= 0))
        {
            return true;
        }
        OutError = FString::Printf("-%s takes a frame number (0 or more), not \"%s\"", Key, *Text);
        return false;
    };
    if (!ReadFrame("KillAtFrame", Values.KillAtFrame, Out.KillAtFrame) ||
        !ReadFrame("KillInSlotWrite", Values.KillInSlotWrite, Out.KillInSlotWrite))
    {
        return false;
    }
    if (!Values.Project.IsEmpty() && !IFileSystem::Get().DirectoryExists(Values.Project))
    {
        OutError = FString::Printf("-Project names \"%s\", which is not a folder", *Values.Project);
        return false;
    }
    if (!Values.Saved.IsEmpty() && !CheckSavedFolder(Values.Saved, OutError))
    {
        return false;
    }
    // The whole token has to match, in any letter case, since the switch takes no value.
    Out.bLogFrames = Tokens.ContainsByPredicate(
        [](const FString& Token) { return Token.Equals("-LogFrames", ESearchCase::IgnoreCase); });
    Out.SavedDir = Values.Saved;
    Out.ProjectDir = Values.Project;
    Out.InputScript = Values.Input;
    Out.StartMap = Values.Map;
    Out.EventLog = Values.EventLog;
    return true;
}

FHostOptions::EMapLookup FHostOptions::FindMap(const FString& Name, FString& OutWhy)
{
    FString Error;
    // The name is checked before the registry sees it, and again before a path is built from it. A
    // name that is not plain leaves File empty and so ends as NoSuchMap.
    if (IsPlainMapName(Name) && FMapRegistry::Get().Find(Name, &Error))
    {
        return EMapLookup::Found;
    }
    const FString File =
        IsPlainMapName(Name)
            ? FMapDescriptionLoader::GetContentFilePath(FMapRegistry::Get().ResolvePackageName(Name))
            : FString();
    // The lookup has failed by now. If something exists at the path the name resolves to, the map
    // is there but did not load, and the reader's error is worth showing.
    if (!File.IsEmpty() && IFileSystem::Get().GetPathKind(File) != EPathKind::None)
    {
        OutWhy = FString::Printf("the file of the map \"%s\" could not be read: %s",
                                 *LogSafeText::Escape(Name.View()), *LogSafeText::Escape(Error.View(), 400));
        return EMapLookup::Unreadable;
    }
    OutWhy = FString::Printf("no map is called \"%s\"", *LogSafeText::Escape(Name.View()));
    return EMapLookup::NoSuchMap;
}

bool FHostOptions::IsPlainMapName(const FString& Name)
{
    if (Name.IsEmpty())
    {
        return false;
    }
    // Dots, blanks, quotes and semicolons are all refused, so an accepted name stays one word when
    // it is put into a console line.
    for (const TCHAR Character : Name)
    {
        const bool bAllowed = (Character >= 'a' && Character <= 'z') ||
                              (Character >= 'A' && Character <= 'Z') ||
                              (Character >= '0' && Character <= '9') || Character == '_' || Character == '/';
        if (!bAllowed)
        {
            return false;
        }
    }
    return true;
}
