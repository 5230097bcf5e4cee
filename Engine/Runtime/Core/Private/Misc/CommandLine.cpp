/*
 * Holds the process-wide command line text and converts between argument arrays, one single
 * string, and lists of tokens and switches. BuildFromArgV only returns its text; a caller passes
 * it to Set to make it current. The shared text and its flag have no lock here.
 */
#include "Misc/CommandLine.h"

#include "Misc/Parse.h"

namespace
{
FString CommandLineText;
bool bCommandLineSet = false;

bool HasWhitespace(const char* Text)
{
    for (; *Text; ++Text)
    {
        if (FChar::IsWhitespace(*Text))
        {
            return true;
        }
    }
    return false;
}

// -Key=a b -> -Key="a b"; a b -> "a b"; anything without whitespace or with a quote stays.
FString QuoteArgument(const char* Argument)
{
    const FString Text(Argument);
    if (!HasWhitespace(Argument) || Text.Contains("\"", ESearchCase::CaseSensitive))
    {
        return Text;
    }
    FString Key;
    FString Value;
    // The split is at the first '=', and a key with whitespace means the whole argument is quoted
    // instead.
    if (Text.Split("=", &Key, &Value, ESearchCase::CaseSensitive) && !HasWhitespace(*Key))
    {
        return Key + "=\"" + Value + "\"";
    }
    return "\"" + Text + "\"";
}
} // namespace

void FCommandLine::Set(const char* NewCommandLine)
{
    CommandLineText = NewCommandLine ? NewCommandLine : "";
    bCommandLineSet = true;
}

const char* FCommandLine::Get()
{
    // The pointer goes into the shared text, so a later Set or Append can invalidate it.
    return *CommandLineText;
}

void FCommandLine::Append(const char* AppendString)
{
    CommandLineText += AppendString;
    bCommandLineSet = true;
}

bool FCommandLine::IsInitialized()
{
    return bCommandLineSet;
}

FString FCommandLine::BuildFromArgV(int32 ArgC, const char* const* ArgV)
{
    FString Result;
    // Index 0 is the program name and is left out.
    for (int32 Index = 1; Index < ArgC && ArgV != nullptr; ++Index)
    {
        if (ArgV[Index] == nullptr)
        {
            continue;
        }
        if (!Result.IsEmpty())
        {
            Result += ' ';
        }
        Result += QuoteArgument(ArgV[Index]);
    }
    return Result;
}

void FCommandLine::Parse(const char* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches)
{
    const char* Cursor = CmdLine;
    FString Token;
    while (FParse::Token(Cursor, Token, false))
    {
        // One leading character is dropped: "-log" becomes the switch "log", while "--log" becomes
        // "-log".
        if (Token.StartsWith("-") || Token.StartsWith("/"))
        {
            Switches.Add(Token.RightChop(1));
        }
        else
        {
            Tokens.Add(Token);
        }
    }
}
