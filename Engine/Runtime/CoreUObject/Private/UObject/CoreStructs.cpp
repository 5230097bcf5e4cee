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
    Buffer = SkipWhitespace(Buffer);
    OutToken.Empty();
    while (*Buffer && *Buffer != ',' && *Buffer != ')' && *Buffer != '"' && !FChar::IsWhitespace(*Buffer))
    {
        OutToken.AppendChar(*Buffer++);
    }
    return Buffer;
}

void ExportGuid(FString& Out, const void* Value)
{
    Out += static_cast<const FGuid*>(Value)->ToString(EGuidFormats::Digits);
}

const TCHAR* ImportGuid(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadCompactToken(Buffer, Token);
    FGuid Parsed;
    if (!FGuid::Parse(Token, Parsed))
    {
        return nullptr;
    }
    *static_cast<FGuid*>(Value) = Parsed;
    return End;
}

void ExportDateTime(FString& Out, const void* Value)
{
    Out += LexToString(static_cast<const FDateTime*>(Value)->GetTicks());
}

const TCHAR* ImportDateTime(const TCHAR* Buffer, void* Value)
{
    FString Token;
    const TCHAR* End = ReadCompactToken(Buffer, Token);
    int64 Ticks = 0;
    uint64 Unused = 0;
    if (ParseInteger(Token, false, Ticks, Unused))
    {
        if (Ticks < 0 || Ticks > FDateTime::MaxValue().GetTicks())
        {
            return nullptr;
        }
        *static_cast<FDateTime*>(Value) = FDateTime(Ticks);
        return End;
    }
    FDateTime Parsed;
    if (FDateTime::Parse(Token, Parsed) || FDateTime::ParseIso8601(*Token, Parsed))
    {
        *static_cast<FDateTime*>(Value) = Parsed;
        return End;
    }
    return nullptr;
}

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
    Struct.Property(TEXT("A"), &FGuid::A);
    Struct.Property(TEXT("B"), &FGuid::B);
    Struct.Property(TEXT("C"), &FGuid::C);
    Struct.Property(TEXT("D"), &FGuid::D);
    Struct.TextForm(&ExportGuid, &ImportGuid);
}

IMPLEMENT_BASE_STRUCTURE(FVector, "/Script/CoreUObject")
{
    Struct.Property(TEXT("X"), &FVector::X);
    Struct.Property(TEXT("Y"), &FVector::Y);
    Struct.Property(TEXT("Z"), &FVector::Z);
}

IMPLEMENT_BASE_STRUCTURE(FVector2D, "/Script/CoreUObject")
{
    Struct.Property(TEXT("X"), &FVector2D::X);
    Struct.Property(TEXT("Y"), &FVector2D::Y);
}

IMPLEMENT_BASE_STRUCTURE(FVector4, "/Script/CoreUObject")
{
    Struct.Property(TEXT("X"), &FVector4::X);
    Struct.Property(TEXT("Y"), &FVector4::Y);
    Struct.Property(TEXT("Z"), &FVector4::Z);
    Struct.Property(TEXT("W"), &FVector4::W);
}

IMPLEMENT_BASE_STRUCTURE(FRotator, "/Script/CoreUObject")
{
    Struct.Property(TEXT("Pitch"), &FRotator::Pitch);
    Struct.Property(TEXT("Yaw"), &FRotator::Yaw);
    Struct.Property(TEXT("Roll"), &FRotator::Roll);
}

IMPLEMENT_BASE_STRUCTURE(FQuat, "/Script/CoreUObject")
{
    Struct.Property(TEXT("X"), &FQuat::X);
    Struct.Property(TEXT("Y"), &FQuat::Y);
    Struct.Property(TEXT("Z"), &FQuat::Z);
    Struct.Property(TEXT("W"), &FQuat::W);
}

IMPLEMENT_BASE_STRUCTURE(FTransform, "/Script/CoreUObject")
{
    Struct.Property(TEXT("Rotation"), &FTransform::Rotation);
    Struct.Property(TEXT("Translation"), &FTransform::Translation);
    Struct.Property(TEXT("Scale3D"), &FTransform::Scale3D);
}

IMPLEMENT_BASE_STRUCTURE(FLinearColor, "/Script/CoreUObject")
{
    Struct.Property(TEXT("R"), &FLinearColor::R);
    Struct.Property(TEXT("G"), &FLinearColor::G);
    Struct.Property(TEXT("B"), &FLinearColor::B);
    Struct.Property(TEXT("A"), &FLinearColor::A);
}

IMPLEMENT_BASE_STRUCTURE(FColor, "/Script/CoreUObject")
{
    Struct.Property(TEXT("R"), &FColor::R);
    Struct.Property(TEXT("G"), &FColor::G);
    Struct.Property(TEXT("B"), &FColor::B);
    Struct.Property(TEXT("A"), &FColor::A);
}

IMPLEMENT_BASE_STRUCTURE(FIntPoint, "/Script/CoreUObject")
{
    Struct.Property(TEXT("X"), &FIntPoint::X);
    Struct.Property(TEXT("Y"), &FIntPoint::Y);
}

IMPLEMENT_BASE_STRUCTURE(FIntVector, "/Script/CoreUObject")
{
    Struct.Property(TEXT("X"), &FIntVector::X);
    Struct.Property(TEXT("Y"), &FIntVector::Y);
    Struct.Property(TEXT("Z"), &FIntVector::Z);
}

IMPLEMENT_BASE_STRUCTURE(FBox, "/Script/CoreUObject")
{
    Struct.Property(TEXT("Min"), &FBox::Min);
    Struct.Property(TEXT("Max"), &FBox::Max);
    Struct.Property(TEXT("IsValid"), &FBox::bIsValid);
}

IMPLEMENT_BASE_STRUCTURE(FBox2D, "/Script/CoreUObject")
{
    Struct.Property(TEXT("Min"), &FBox2D::Min);
    Struct.Property(TEXT("Max"), &FBox2D::Max);
    Struct.Property(TEXT("bIsValid"), &FBox2D::bIsValid);
}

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
    Struct.TextForm(&ExportSoftPath, &ImportSoftPath);
}
