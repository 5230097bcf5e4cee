#include "Logging/LogSafeText.h"

namespace
{
bool IsContinuation(unsigned char Byte)
{
    return (Byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of Text (1 to 4), or 0 when its bytes
// are not one (a stray continuation byte, a lead byte cut short, an overlong form, a surrogate).
SIZE_T CharacterLength(std::string_view Text)
{
    const auto Lead = static_cast<unsigned char>(Text[0]);
    if (Lead < 0x80)
    {
        return 1;
    }
    const SIZE_T Length = Lead >= 0xC2 && Lead <= 0xDF   ? 2
                          : Lead >= 0xE0 && Lead <= 0xEF ? 3
                          : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                         : 0;
    if (Length == 0 || Text.size() < Length)
    {
        return 0;
    }
    const auto Second = static_cast<unsigned char>(Text[1]);
    const bool bSecondInRange = (Lead != 0xE0 || Second >= 0xA0) && (Lead != 0xED || Second < 0xA0) &&
                                (Lead != 0xF0 || Second >= 0x90) && (Lead != 0xF4 || Second < 0x90);
    if (!bSecondInRange)
    {
        return 0;
    }
    for (SIZE_T Index = 1; Index < Length; ++Index)
    {
        if (!IsContinuation(static_cast<unsigned char>(Text[Index])))
        {
            return 0;
        }
    }
    return Length;
}

void AppendHex(FString& Result, unsigned char Byte)
{
    Result += FString::Printf("\\x%02X", Byte);
}
} // namespace

FString LogSafeText::Escape(std::string_view Text, int32 MaxBytes)
{
    const bool bCut = MaxBytes >= 0 && Text.size() > static_cast<SIZE_T>(MaxBytes);
    SIZE_T Keep = bCut ? static_cast<SIZE_T>(MaxBytes) : Text.size();
    // A cut falls between characters: the bytes of a character cut through go too (a UTF-8
    // character has at most three bytes after its first).
    while (bCut && Keep > 0 && static_cast<SIZE_T>(MaxBytes) - Keep < 3 &&
           IsContinuation(static_cast<unsigned char>(Text[Keep])))
    {
        --Keep;
    }
    const std::string_view Shown = Text.substr(0, Keep);
    FString Result;
    Result.Reserve(static_cast<int32>(Shown.size()) + 32);
    for (SIZE_T Index = 0; Index < Shown.size();)
    {
        const char Character = Shown[Index];
        const auto Byte = static_cast<unsigned char>(Character);
        const SIZE_T Length = CharacterLength(Shown.substr(Index));
        if (Length == 0)
        {
            // Not UTF-8: the byte is written as its value, so the line stays valid text.
            AppendHex(Result, Byte);
            ++Index;
            continue;
        }
        if (Length > 1)
        {
            // The C1 controls U+0080 to U+009F (CSI among them) are control characters too.
            const auto Second = static_cast<unsigned char>(Shown[Index + 1]);
            if (Byte == 0xC2 && Second <= 0x9F)
            {
                AppendHex(Result, Byte);
                AppendHex(Result, Second);
            }
            else
            {
                Result.Append(Shown.substr(Index, Length));
            }
            Index += Length;
            continue;
        }
        ++Index;
        switch (Character)
        {
        case '\n':
            Result += "\\n";
            continue;
        case '\r':
            Result += "\\r";
            continue;
        case '\t':
            Result += "\\t";
            continue;
        case '\\':
            Result += "\\\\";
            continue;
        default:
            break;
        }
        if (Byte < 0x20 || Byte == 0x7F)
        {
            AppendHex(Result, Byte);
            continue;
        }
        Result.AppendChar(Character);
    }
    if (bCut)
    {
        Result +=
            FString::Printf("... (cut; %llu bytes in all)", static_cast<unsigned long long>(Text.size()));
    }
    return Result;
}
