/*
 * Turns script text into a time-ordered list of key, action and console command entries. Loading
 * reads a file and hands it to the parser, which strips comments, parses line by line, warns about
 * lines out of order and then sorts. The first bad line stops the parse with a numbered error and
 * leaves the caller's script untouched. Entries can also be added from code, which sorts again
 * after each one. An entry's unit is told by Frame: zero or more means frames, negative means
 * Seconds applies.
 */
#include "InputScript.h"

#include "Logging/LogSafeText.h"
#include "Misc/FileSystem.h"

namespace
{
// Upper bounds that keep a hostile script from asking for absurd runs.
constexpr int32 MaxFrame = 100000000;
constexpr double MaxSeconds = 1.0e7;
// Counted on the raw text, so blank and comment lines use up the limit too.
constexpr int32 MaxLines = 1000000;
constexpr int32 MaxCommandLength = 1024;
// How much of a token an error line repeats.
constexpr int32 MaxQuotedBytes = 64;

// A token of the script as an error line may show it: control characters escaped, cut to a length.
FString Quoted(const FString& Token, int32 MaxBytes = MaxQuotedBytes)
{
    return LogSafeText::Escape(Token.View(), MaxBytes);
}

// Accepts "f12" as frame 12 and "1.5s" as 1.5 seconds. On failure OutWhy is filled only for a
// frame that is too large; otherwise it stays empty and ParseLine supplies the general message.
bool ParseWhen(const FString& Token, FInputScriptLine& Line, FString& OutWhy)
{
    if (Token.Len() >= 2 && (Token[0] == 'f' || Token[0] == 'F'))
    {
        int32 Frame = -1;
        const FString Number = Token.Mid(1);
        // IsNumeric alone is not enough here: "f1.5" and "f-1" must fail as malformed, not as too
        // large.
        if (!Number.IsNumeric() || Number.Contains(TEXT(".")) || Number.Contains(TEXT("-")))
        {
            return false;
        }
        // A whole number of frames that does not fit the frame counter, or beyond the last frame.
        if (!LexTryParseString(Frame, *Number) || Frame < 0 || Frame > MaxFrame)
        {
            OutWhy =
                FString::Printf(TEXT("frame \"%s\" is too large: the last frame a script may name is f%d"),
                                *Quoted(Token), MaxFrame);
            return false;
        }
        Line.Frame = Frame;
        return true;
    }
    if (Token.Len() >= 2 && (Token[Token.Len() - 1] == 's' || Token[Token.Len() - 1] == 'S'))
    {
        double Seconds = 0.0;
        const FString Number = Token.Left(Token.Len() - 1);
        // Written as !(Seconds >= 0.0) so that a NaN is refused along with negatives.
        if (!Number.IsNumeric() || !LexTryParseString(Seconds, *Number) || !(Seconds >= 0.0) ||
            Seconds > MaxSeconds)
        {
            return false;
        }
        // Marks the entry as timed in seconds, which StartTime and GetWhen test for.
        Line.Frame = -1;
        Line.Seconds = Seconds;
        return true;
    }
    return false;
}

// Values outside plus or minus one million are refused, and ParseLine then reports them as not a
// number.
bool ParseNumber(const FString& Token, double& Out)
{
    return Token.IsNumeric() && LexTryParseString(Out, *Token) && Out >= -1.0e6 && Out <= 1.0e6;
}

double StartTime(const FInputScriptLine& Line, double FrameSeconds)
{
    return Line.Frame >= 0 ? Line.Frame * FrameSeconds : Line.Seconds;
}

// Frames and times mixed: order frames as if a frame were 1/60 s. The driver itself decides
// what is due by each entry's own unit.
void SortLines(TArray<FInputScriptLine>& Lines)
{
    // At this rate f60 sorts as 1.0 s, ahead of 1.5s. The sort must be stable so that entries with
    // equal times keep the order they were written or added in.
    Lines.StableSort([](const FInputScriptLine& A, const FInputScriptLine& B)
                     { return StartTime(A, 1.0 / 60.0) < StartTime(B, 1.0 / 60.0); });
}

// Runs of whitespace act as one separator, so no token is ever empty.
TArray<FString> SplitWhitespace(const FString& Text)
{
    TArray<FString> Tokens;
    FString Current;
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        const char Character = Text[Index];
        if (FChar::IsWhitespace(Character))
        {
            if (!Current.IsEmpty())
            {
                Tokens.Add(Current);
                Current.Reset();
            }
            continue;
        }
        Current.AppendChar(Character);
    }
    if (!Current.IsEmpty())
    {
        Tokens.Add(Current);
    }
    return Tokens;
}

// Expects Raw trimmed and free of comments, as Parse delivers it. Out is written only on success.
bool ParseLine(const FString& Raw, int32 LineNumber, FInputScriptLine& Out, FString& OutError)
{
    const TArray<FString> Tokens = SplitWhitespace(Raw);
    auto Fail = [&](const FString& Why)
    {
        OutError = FString::Printf(TEXT("line %d: %s"), LineNumber, *Why);
        return false;
    };
    // A command may have just two tokens, as in "f5 cmd:quit"; other lines need a third for their
    // value.
    const bool bCommand = Tokens.Num() >= 2 && Tokens[1].StartsWith(TEXT("cmd:"));
    if (Tokens.Num() < 3 && !bCommand)
    {
        return Fail(TEXT("expected a frame or time, a key or action, and a value, or cmd:<console line>"));
    }
    FInputScriptLine Line;
    Line.SourceLine = LineNumber;
    FString WhenError;
    if (!ParseWhen(Tokens[0], Line, WhenError))
    {
        return Fail(!WhenError.IsEmpty()
                        ? WhenError
                        : FString::Printf(TEXT("expected a frame (f12) or a time (1.5s), not \"%s\""),
                                          *Quoted(Tokens[0])));
    }
    int32 MaxValues = 1;
    if (Tokens[1].StartsWith(TEXT("cmd:")))
    {
        // The command is the rest of the line, as typed.
        const int32 Start = Raw.Find(TEXT("cmd:"));
        // Cutting from Raw instead of joining tokens preserves the spacing inside the command. The
        // first "cmd:" found is the right one, because the time token before it has already parsed
        // and cannot contain that text.
        Line.Command = Raw.Mid(Start + 4).TrimStartAndEnd();
        if (Line.Command.IsEmpty() || Line.Command.Len() > MaxCommandLength)
        {
            return Fail(FString::Printf(
                TEXT("a command needs its text after \"cmd:\" (at most %d characters)"), MaxCommandLength));
        }
        Out = Line;
        return true;
    }
    if (Tokens[1].StartsWith(TEXT("action:")))
    {
        const FString Name = Tokens[1].Mid(7);
        if (Name.IsEmpty() || Name.Len() > 256)
        {
            return Fail(TEXT("an action needs a name after \"action:\""));
        }
        Line.ActionName = FName(Name);
        MaxValues = 3;
    }
    else
    {
        Line.Key = FKey(FName(Tokens[1]));
        if (Tokens[1].Len() > 64 || !Line.Key.IsValid())
        {
            return Fail(FString::Printf(TEXT("unknown key \"%s\""), *Quoted(Tokens[1])));
        }
        MaxValues = Line.Key.IsAxis2D() ? 2 : 1;
    }
    // The time and the target are not values: "f10 action:Move 1 0.5" has four tokens, so two
    // values, and Value becomes (1, 0.5, 0).
    Line.NumValues = Tokens.Num() - 2;
    if (Line.NumValues > MaxValues)
    {
        return Fail(
            FString::Printf(TEXT("\"%s\" takes at most %d number(s)"), *Quoted(Tokens[1]), MaxValues));
    }
    // One number for a two-axis key would leave its second axis to chance: both are given.
    if (Line.Key.IsValid() && Line.Key.IsAxis2D() && Line.NumValues != 2)
    {
        return Fail(FString::Printf(TEXT("\"%s\" is a two-axis key and takes two numbers (x y): \"%s\""),
                                    *Quoted(Tokens[1]), *Quoted(Raw.TrimStartAndEnd(), 128)));
    }
    double Values[3] = {0.0, 0.0, 0.0};
    for (int32 Index = 0; Index < Line.NumValues; ++Index)
    {
        if (!ParseNumber(Tokens[Index + 2], Values[Index]))
        {
            return Fail(FString::Printf(TEXT("\"%s\" is not a number"), *Quoted(Tokens[Index + 2])));
        }
    }
    Line.Value = FVector(Values[0], Values[1], Values[2]);
    Out = Line;
    return true;
}
} // namespace

// Seconds are rounded to three decimals, so the text can differ slightly from the stored time.
FString FInputScriptLine::GetWhen() const
{
    return Frame >= 0 ? FString::Printf(TEXT("f%d"), Frame) : FString::Printf(TEXT("%.3fs"), Seconds);
}

// Writes the entry in the script's own syntax, with as many numbers as NumValues says.
FString FInputScriptLine::ToString() const
{
    const FString When = GetWhen();
    if (IsCommand())
    {
        return When + TEXT(" cmd:") + Command;
    }
    const FString Target = IsAction() ? TEXT("action:") + ActionName.ToString() : Key.ToString();
    FString Values;
    for (int32 Index = 0; Index < NumValues; ++Index)
    {
        Values += FString::Printf(TEXT(" %g"), Index == 0 ? Value.X : (Index == 1 ? Value.Y : Value.Z));
    }
    return When + TEXT(" ") + Target + Values;
}

bool FInputScript::Parse(const FString& Text, FInputScript& OutScript, FString& OutError)
{
    TArray<FString> RawLines;
    // Empty lines are kept so that Index + 1 matches the line number in the source text.
    Text.ParseIntoArray(RawLines, "\n", false);
    if (RawLines.Num() > MaxLines)
    {
        OutError = FString::Printf(TEXT("a script holds at most %d lines"), MaxLines);
        return false;
    }
    FInputScript Parsed;
    // The last line of each unit (frames, seconds): a line earlier than it is told, then sorted.
    const FInputScriptLine* LastFrameLine = nullptr;
    const FInputScriptLine* LastSecondsLine = nullptr;
    for (int32 Index = 0; Index < RawLines.Num(); ++Index)
    {
        FString Raw = RawLines[Index];
        int32 Hash = INDEX_NONE;
        // The cut comes before any parsing, so a command also ends at its first '#'.
        if (Raw.FindChar('#', Hash))
        {
            Raw = Raw.Left(Hash);
        }
        Raw.TrimStartAndEndInline();
        if (Raw.IsEmpty())
        {
            continue;
        }
        FInputScriptLine Line;
        if (!ParseLine(Raw, Index + 1, Line, OutError))
        {
            return false;
        }
        Parsed.Lines.Add(Line);
    }
    // This needs its own pass: the pointers refer to elements of Parsed.Lines, which must have
    // stopped growing, and the written order is lost once SortLines runs.
    for (const FInputScriptLine& Line : Parsed.Lines)
    {
        // Frames and seconds are tracked apart, so a frame line is never compared with a seconds
        // line here. Each line is checked against the one just before it in its unit: f10, f5, f7
        // gives one warning, for f5.
        const FInputScriptLine*& Last = Line.Frame >= 0 ? LastFrameLine : LastSecondsLine;
        if (Last && StartTime(Line, 1.0) < StartTime(*Last, 1.0))
        {
            Parsed.Warnings.Add(
                FString::Printf(TEXT("line %d (%s) comes before line %d (%s) in time; the lines "
                                     "run in time order"),
                                Line.SourceLine, *Line.GetWhen(), Last->SourceLine, *Last->GetWhen()));
        }
        Last = &Line;
    }
    SortLines(Parsed.Lines);
    // Replaces everything the caller's script held, including earlier warnings.
    OutScript = std::move(Parsed);
    return true;
}

bool FInputScript::LoadFromFile(const FString& Path, FInputScript& OutScript, FString& OutError)
{
    FString Text;
    if (!IFileSystem::Get().LoadFileToString(Text, Path))
    {
        OutError =
            FString::Printf(TEXT("cannot read the input script \"%s\""), *LogSafeText::Escape(Path.View()));
        return false;
    }
    if (!Parse(Text, OutScript, OutError))
    {
        OutError = FString::Printf(TEXT("%s: %s"), *LogSafeText::Escape(Path.View()), *OutError);
        return false;
    }
    return true;
}

// Frame should be zero or more, since a negative one would make the entry count as timed in
// seconds. Entries added for the same frame stay in call order.
void FInputScript::AddKey(int32 Frame, const FKey& Key, float Value)
{
    FInputScriptLine Line;
    Line.Frame = Frame;
    Line.Key = Key;
    Line.Value = FVector(Value, 0.0, 0.0);
    Lines.Add(Line);
    SortLines(Lines);
}

void FInputScript::AddAction(int32 Frame, FName ActionName, const FVector& Value)
{
    FInputScriptLine Line;
    Line.Frame = Frame;
    Line.ActionName = ActionName;
    Line.Value = Value;
    // All three axes count as given, so ToString prints three numbers even when some are zero.
    Line.NumValues = 3;
    Lines.Add(Line);
    SortLines(Lines);
}
