#include "Logging/LogSafeText.h"

FString LogSafeText::Escape(std::string_view Text, int32 MaxBytes)
{
    const bool bCut = MaxBytes >= 0 && Text.size() > static_cast<SIZE_T>(MaxBytes);
    const std::string_view Shown = bCut ? Text.substr(0, static_cast<SIZE_T>(MaxBytes)) : Text;
    FString Result;
    Result.Reserve(static_cast<int32>(Shown.size()) + 32);
    for (const char Character : Shown)
    {
        const auto Byte = static_cast<unsigned char>(Character);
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
            Result += FString::Printf("\\x%02X", Byte);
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
