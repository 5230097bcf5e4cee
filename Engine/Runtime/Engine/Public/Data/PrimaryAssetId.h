// FPrimaryAssetType and FPrimaryAssetId: how primary assets (UPrimaryDataAsset and content that
// the game looks up by kind) are named: a type ("ChaptersDataAsset") and a name ("DA_Chapters").
// The text form is "Type:Name"; an id is valid when both parts are set.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct ENGINE_API FPrimaryAssetType
{
    DECLARE_STRUCT(FPrimaryAssetType)

    FPrimaryAssetType() = default;
    FPrimaryAssetType(FName InName) : Name(InName) {}
    FPrimaryAssetType(const TCHAR* InName) : Name(InName) {}

    FName GetName() const { return Name; }
    bool IsValid() const { return !Name.IsNone(); }
    FString ToString() const { return Name.ToString(); }
    operator FName() const { return Name; }

    bool operator==(const FPrimaryAssetType& Other) const { return Name == Other.Name; }
    bool operator!=(const FPrimaryAssetType& Other) const { return Name != Other.Name; }
    friend uint32 GetTypeHash(const FPrimaryAssetType& Type) { return GetTypeHash(Type.Name); }

    FName Name;
};

struct ENGINE_API FPrimaryAssetId
{
    DECLARE_STRUCT(FPrimaryAssetId)

    FPrimaryAssetId() = default;
    FPrimaryAssetId(FPrimaryAssetType InType, FName InName)
        : PrimaryAssetType(InType), PrimaryAssetName(InName)
    {
    }
    // "Type:Name"; anything else gives an invalid id.
    explicit FPrimaryAssetId(const FString& TypeAndName) { *this = FromString(TypeAndName); }

    static FPrimaryAssetId FromString(const FString& TypeAndName);
    static FPrimaryAssetId ParseTypeAndName(const FString& TypeAndName) { return FromString(TypeAndName); }

    bool IsValid() const { return PrimaryAssetType.IsValid() && !PrimaryAssetName.IsNone(); }
    // "Type:Name", or empty for an invalid id.
    FString ToString() const;

    bool operator==(const FPrimaryAssetId& Other) const
    {
        return PrimaryAssetType == Other.PrimaryAssetType && PrimaryAssetName == Other.PrimaryAssetName;
    }
    bool operator!=(const FPrimaryAssetId& Other) const { return !(*this == Other); }
    friend uint32 GetTypeHash(const FPrimaryAssetId& Id)
    {
        return HashCombine(GetTypeHash(Id.PrimaryAssetType), GetTypeHash(Id.PrimaryAssetName));
    }

    FPrimaryAssetType PrimaryAssetType;
    FName PrimaryAssetName;
};

inline FString LexToString(const FPrimaryAssetId& Id)
{
    return Id.ToString();
}
