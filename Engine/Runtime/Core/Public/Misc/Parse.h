// FParse: reading values and switches out of command lines and console commands, with the
// engine's rules.
//
// Rules a caller must know:
// - Value matches its key anywhere in the text, ignoring case, but not right after a letter or a
//   digit and not inside quotes; the key includes its '=' ("Frames="). The value ends at
//   whitespace (and at ',' or ')' when bShouldStopOnSeparator), or is the text between quotes
//   when it starts with a quote.
// - The number overloads read the leading number of the value and return false, leaving Out
//   unchanged, when there is none; bool accepts true/false, yes/no, on/off, 1/0.
// - Param matches "-Switch" or "/Switch" as a whole word, ignoring case.
// - Token, Line and Command advance the stream past what they read.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"

struct CORE_API FParse
{
    static bool Value(const char* Stream, const char* Match, FString& Out,
                      bool bShouldStopOnSeparator = true);
    static bool Value(const char* Stream, const char* Match, FName& Out);
    static bool Value(const char* Stream, const char* Match, int32& Out);
    static bool Value(const char* Stream, const char* Match, uint32& Out);
    static bool Value(const char* Stream, const char* Match, int64& Out);
    static bool Value(const char* Stream, const char* Match, float& Out);
    static bool Value(const char* Stream, const char* Match, double& Out);
    static bool Value(const char* Stream, const char* Match, bool& Out);
    static bool Bool(const char* Stream, const char* Match, bool& Out) { return Value(Stream, Match, Out); }

    static bool Param(const char* Stream, const char* Param);

    // The next whitespace-separated token. A token starting with a quote is the text up to the
    // closing quote (with \" and \\ escapes when bUseEscape); a quoted part inside a token
    // (-Key="a b") stays part of it, quotes kept. False when nothing is left.
    static bool Token(const char*& Stream, FString& Out, bool bUseEscape = false);
    static FString Token(const char*& Stream, bool bUseEscape = false);

    // The next line, without its line end. Unless bExact, a "//" comment is dropped and '|' ends
    // the line (console command chaining); blank lines after it are skipped. False at the end.
    static bool Line(const char*& Stream, FString& Out, bool bExact = false);
    static bool Line(const char** Stream, FString& Out, bool bExact = false)
    {
        return Line(*Stream, Out, bExact);
    }

    // True when the stream starts (after spaces) with the word Match, ignoring case; the stream
    // then moves past it and the spaces after it.
    static bool Command(const char*& Stream, const char* Match);
    static bool Command(const char** Stream, const char* Match) { return Command(*Stream, Match); }

    // Finds Match ignoring case, not right after a letter or digit, optionally not inside quotes.
    static const char* Find(const char* Stream, const char* Match, bool bSkipQuoted = true);
};
