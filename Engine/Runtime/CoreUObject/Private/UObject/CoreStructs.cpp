// Reflection of Core's plain structs ("/Script/CoreUObject.Vector", ...). Guids, date-times,
// timespans and soft paths have a text form of their own and are written as strings in JSON.
#include "PropertyTextUtils.h"
#include "UObject/Reflection.h"

using namespace UE::CoreUObject::Private;

namespace
{
// The run of characters a compact value may use (no delimiters, quotes or spaces).
const TCHAR* ReadCompactToken(const TCHAR* Buffer, FString& OutToken)
{
    // Leading whitespace is skipped, then characters are gathered up to the first comma, closing
    // parenthesis, double quote, whitespace or terminating zero. For "  42,B=1" the token is "42"
    // and the returned pointer rests on the comma, because the stopping character is never
    // consumed and is left to the caller. An empty token is a normal result, so each importer has
    // to decide what it means.
    Buffer = SkipWhitespace(Buffer);
    OutToken.Empty();
    while (*Buffer && *Buffer != ',' && *Buffer != ')' && *Buffer != '"' && !FChar::IsWhitespace(*Buffer))
    {
        OutToken.AppendChar(*Buffer++);
    }
    return Buffer;
}

// Digits format writes 32 hexadecimal characters without hyphens or braces, so the text holds none
// of the characters at which ReadCompactToken stops and comes back as one token.
void ExportGuid(FString& Out, const void* Value)
{
    Out += static_cast<const FGuid*>(Value)->ToString(EGuidFormats::Digits);
}

const TCHAR* ImportGuid(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadCompactToken(Buffer, Token);
    // Parsing goes into a local first, so a malformed token returns nullptr and leaves the
    // caller's guid as it was.
    FGuid Parsed;
    if (!FGuid::Parse(Token, Parsed))
    {
        return nullptr;
    }
    *static_cast<FGuid*>(Value) = Parsed;
    return End;
}

// Writes the raw tick count as a decimal integer, which keeps full precision and matches the first
// form that ImportDateTime tries.
void ExportDateTime(FString& Out, const void* Value)
{
    Out += LexToString(static_cast<const FDateTime*>(Value)->GetTicks());
}

const TCHAR* ImportDateTime(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadCompactToken(Buffer, Token);
    int64 Ticks = 0;
    // ParseInteger needs a second output argument; only the signed result in Ticks is read here.
    uint64 Unused = 0;
    if (ParseInteger(Token, false, Ticks, Unused))
    {
        // The range is checked before an FDateTime is built from the number. An integer outside
        // it, such as -1, fails the import at once and does not go on to the date parsers below.
        if (Ticks < 0 || Ticks > FDateTime::MaxValue().GetTicks())
        {
            return nullptr;
        }
        *static_cast<FDateTime*>(Value) = FDateTime(Ticks);
        return End;
    }
    // Text that is not a plain integer may still be a readable date, either in Unreal's own form,
    // such as 2024.01.31-12.30.00, or in ISO 8601, such as 2024-01-31T12:30:00Z. Neither example
    // contains a stopping character, so the token holds it whole.
    FDateTime Parsed;
    if (FDateTime::Parse(Token, Parsed) || FDateTime::ParseIso8601(*Token, Parsed))
    {
        *static_cast<FDateTime*>(Value) = Parsed;
        return End;
    }
    return nullptr;
}

// One tick is 100 nanoseconds, so a span of 1.5 seconds is written as 15000000.
void ExportTimespan(FString& Out, const void* Value)
{
    Out += LexToString(static_cast<const FTimespan*>(Value)->GetTicks());
}

const TCHAR* ImportTimespan(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadCompactToken(Buffer, Token);
    int64 Ticks = 0;
    uint64 Unused = 0;
    // Ticks are the only accepted form; text such as 00:01:30 is refused. Negative counts pass
    // without a range check, since a timespan may run backwards.
    if (!ParseInteger(Token, false, Ticks, Unused))
    {
        return nullptr;
    }
    *static_cast<FTimespan*>(Value) = FTimespan(Ticks);
    return End;
}

void ExportSoftPath(FString& Out, const void* Value)
{
    Out += static_cast<const FSoftObjectPath*>(Value)->ToString();
}

// Unlike the other importers this one has no failing branch: whatever token was read, even an
// empty one, is handed to SetPath.
const TCHAR* ImportSoftPath(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadCompactToken(Buffer, Token);
    static_cast<FSoftObjectPath*>(Value)->SetPath(Token);
    return End;
}
} // namespace

IMPLEMENT_BASE_STRUCTURE(FGuid, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, A);
    REFLECT_PROPERTY(Struct, B);
    REFLECT_PROPERTY(Struct, C);
    REFLECT_PROPERTY(Struct, D);
    // The four parts stay registered as properties alongside the text form, so both descriptions
    // of a guid exist.
    Struct.TextForm(&ExportGuid, &ImportGuid);
}

IMPLEMENT_BASE_STRUCTURE(FVector, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, X);
    REFLECT_PROPERTY(Struct, Y);
    REFLECT_PROPERTY(Struct, Z);
}

IMPLEMENT_BASE_STRUCTURE(FVector2D, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, X);
    REFLECT_PROPERTY(Struct, Y);
}

IMPLEMENT_BASE_STRUCTURE(FVector4, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, X);
    REFLECT_PROPERTY(Struct, Y);
    REFLECT_PROPERTY(Struct, Z);
    REFLECT_PROPERTY(Struct, W);
}

IMPLEMENT_BASE_STRUCTURE(FRotator, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Pitch);
    REFLECT_PROPERTY(Struct, Yaw);
    REFLECT_PROPERTY(Struct, Roll);
}

IMPLEMENT_BASE_STRUCTURE(FQuat, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, X);
    REFLECT_PROPERTY(Struct, Y);
    REFLECT_PROPERTY(Struct, Z);
    REFLECT_PROPERTY(Struct, W);
}

// The members are structs themselves: the rotation is a quaternion, not a rotator, and the other
// two are vectors.
IMPLEMENT_BASE_STRUCTURE(FTransform, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Rotation);
    REFLECT_PROPERTY(Struct, Translation);
    REFLECT_PROPERTY(Struct, Scale3D);
}

IMPLEMENT_BASE_STRUCTURE(FLinearColor, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, R);
    REFLECT_PROPERTY(Struct, G);
    REFLECT_PROPERTY(Struct, B);
    REFLECT_PROPERTY(Struct, A);
}

// Channels are registered by member name in R, G, B, A order, which need not be their order in
// memory.
IMPLEMENT_BASE_STRUCTURE(FColor, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, R);
    REFLECT_PROPERTY(Struct, G);
    REFLECT_PROPERTY(Struct, B);
    REFLECT_PROPERTY(Struct, A);
}

IMPLEMENT_BASE_STRUCTURE(FIntPoint, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, X);
    REFLECT_PROPERTY(Struct, Y);
}

IMPLEMENT_BASE_STRUCTURE(FIntVector, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, X);
    REFLECT_PROPERTY(Struct, Y);
    REFLECT_PROPERTY(Struct, Z);
}

IMPLEMENT_BASE_STRUCTURE(FBox, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Min);
    REFLECT_PROPERTY(Struct, Max);
    // Registered by hand because the reflected name, IsValid, differs from the member name
    // bIsValid. FBox2D below goes through the macro with bIsValid, so the two box types do not
    // share a name for this flag.
    Struct.Property(TEXT("IsValid"), &FBox::bIsValid);
}

IMPLEMENT_BASE_STRUCTURE(FBox2D, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Min);
    REFLECT_PROPERTY(Struct, Max);
    REFLECT_PROPERTY(Struct, bIsValid);
}

// Each entry pairs the enumerator with its identifier as text and a separate, spaced label.
// InterpMode in the curve point structs below holds a value of this enum.
IMPLEMENT_ENUM(EInterpCurveMode, "/Script/CoreUObject")
{
    Enum.Value(CIM_Linear, "CIM_Linear", "Linear");
    Enum.Value(CIM_CurveAuto, "CIM_CurveAuto", "Curve Auto");
    Enum.Value(CIM_Constant, "CIM_Constant", "Constant");
    Enum.Value(CIM_CurveUser, "CIM_CurveUser", "Curve User");
    Enum.Value(CIM_CurveBreak, "CIM_CurveBreak", "Curve Break");
    Enum.Value(CIM_CurveAutoClamped, "CIM_CurveAutoClamped", "Curve Auto Clamped");
    Enum.Value(CIM_Unknown, "CIM_Unknown", "Unknown");
}

IMPLEMENT_BASE_STRUCTURE(FInterpCurvePointFloat, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, InVal);
    REFLECT_PROPERTY(Struct, OutVal);
    REFLECT_PROPERTY(Struct, ArriveTangent);
    REFLECT_PROPERTY(Struct, LeaveTangent);
    REFLECT_PROPERTY(Struct, InterpMode);
}

// Points holds the keys as an array of the point struct above. LoopKeyOffset matters only when
// bIsLooped is set, as the input distance from the last key back to the loop point.
IMPLEMENT_BASE_STRUCTURE(FInterpCurveFloat, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Points);
    REFLECT_PROPERTY(Struct, bIsLooped);
    REFLECT_PROPERTY(Struct, LoopKeyOffset);
}

// Same five members as the float point, but the output value and both tangents are vectors while
// InVal stays a single float.
IMPLEMENT_BASE_STRUCTURE(FInterpCurvePointVector, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, InVal);
    REFLECT_PROPERTY(Struct, OutVal);
    REFLECT_PROPERTY(Struct, ArriveTangent);
    REFLECT_PROPERTY(Struct, LeaveTangent);
    REFLECT_PROPERTY(Struct, InterpMode);
}

IMPLEMENT_BASE_STRUCTURE(FInterpCurveVector, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Points);
    REFLECT_PROPERTY(Struct, bIsLooped);
    REFLECT_PROPERTY(Struct, LoopKeyOffset);
}

IMPLEMENT_BASE_STRUCTURE(FInterpCurvePointQuat, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, InVal);
    REFLECT_PROPERTY(Struct, OutVal);
    REFLECT_PROPERTY(Struct, ArriveTangent);
    REFLECT_PROPERTY(Struct, LeaveTangent);
    REFLECT_PROPERTY(Struct, InterpMode);
}

IMPLEMENT_BASE_STRUCTURE(FInterpCurveQuat, "/Script/CoreUObject")
{
    REFLECT_PROPERTY(Struct, Points);
    REFLECT_PROPERTY(Struct, bIsLooped);
    REFLECT_PROPERTY(Struct, LoopKeyOffset);
}

// No properties are registered, so the text form is all that this description offers for the
// value; the same goes for the remaining structs below.
IMPLEMENT_BASE_STRUCTURE(FDateTime, "/Script/CoreUObject")
{
    Struct.TextForm(&ExportDateTime, &ImportDateTime);
}

IMPLEMENT_BASE_STRUCTURE(FTimespan, "/Script/CoreUObject")
{
    Struct.TextForm(&ExportTimespan, &ImportTimespan);
}

IMPLEMENT_BASE_STRUCTURE(FSoftObjectPath, "/Script/CoreUObject")
{
    Struct.TextForm(&ExportSoftPath, &ImportSoftPath);
}

IMPLEMENT_BASE_STRUCTURE(FSoftClassPath, "/Script/CoreUObject")
{
    // Reuses the soft object path functions, whose casts treat the value as an FSoftObjectPath.
    // That holds because FSoftClassPath derives from it.
    Struct.TextForm(&ExportSoftPath, &ImportSoftPath);
}
