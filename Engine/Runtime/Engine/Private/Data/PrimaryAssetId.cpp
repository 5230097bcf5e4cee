/*
 * Gives primary asset types and ids a text form for reflection, in which an id is written as
 * Type:Name. The struct registrations hand over the export and import functions, and both imports
 * cut their token out of the surrounding text with ReadToken. Import of an id goes through
 * FromString, the reverse of ToString, and an invalid id travels as empty text in both directions.
 */
#include "Data/PrimaryAssetId.h"

#include "UObject/Reflection.h"

namespace
{
void ExportType(FString& Out, const void* Value)
{
    Out += static_cast<const FPrimaryAssetType*>(Value)->ToString();
}

void ExportId(FString& Out, const void* Value)
{
    Out += static_cast<const FPrimaryAssetId*>(Value)->ToString();
}

// Reads a bare token up to a delimiter of the surrounding text form.
const TCHAR* ReadToken(const TCHAR* Buffer, FString& OutToken)
{
    const TCHAR* Cursor = Buffer;
    // Quoted text runs to the closing quote and may hold commas, brackets and spaces; bare text
    // stops at the first of these. From Map:Start,X the token is Map:Start and the returned
    // pointer is at the comma.
    const bool bQuoted = *Cursor == '"';
    Cursor += bQuoted ? 1 : 0;
    const TCHAR* Start = Cursor;
    while (*Cursor &&
           (bQuoted ? *Cursor != '"' : (*Cursor != ',' && *Cursor != ')' && !FChar::IsWhitespace(*Cursor))))
    {
        ++Cursor;
    }
    if (bQuoted && *Cursor != '"')
    {
        // A quote that is never closed fails before OutToken is written.
        return nullptr;
    }
    OutToken = FString(Start, static_cast<int32>(Cursor - Start));
    return Cursor + (bQuoted ? 1 : 0);
}

const TCHAR* ImportType(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadToken(Buffer, Token);
    if (End)
    {
        *static_cast<FPrimaryAssetType*>(Value) = FPrimaryAssetType(FName(Token));
    }
    return End;
}

const TCHAR* ImportId(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadToken(Buffer, Token);
    if (!End)
    {
        return nullptr;
    }
    const FPrimaryAssetId Id = FPrimaryAssetId::FromString(Token);
    // Empty text is accepted as the invalid id, because that is what ToString writes for one. Text
    // such as Map, without a colon, is refused and leaves Value as it was.
    if (!Token.IsEmpty() && !Id.IsValid())
    {
        return nullptr;
    }
    *static_cast<FPrimaryAssetId*>(Value) = Id;
    return End;
}
} // namespace

IMPLEMENT_STRUCT(FPrimaryAssetType, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Name);
    Struct.TextForm(&ExportType, &ImportType);
}

IMPLEMENT_STRUCT(FPrimaryAssetId, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, PrimaryAssetType);
    REFLECT_PROPERTY(Struct, PrimaryAssetName);
    Struct.TextForm(&ExportId, &ImportId);
}

FPrimaryAssetId FPrimaryAssetId::FromString(const FString& TypeAndName)
{
    FString Type;
    FString Name;
    // Both halves are required, so :Start and Map: give the default id just as text without a
    // colon does.
    if (!TypeAndName.Split(TEXT(":"), &Type, &Name) || Type.IsEmpty() || Name.IsEmpty())
    {
        return FPrimaryAssetId();
    }
    return FPrimaryAssetId(FPrimaryAssetType(FName(Type)), FName(Name));
}

FString FPrimaryAssetId::ToString() const
{
    return IsValid() ? PrimaryAssetType.ToString() + TEXT(":") + PrimaryAssetName.ToString() : FString();
}
