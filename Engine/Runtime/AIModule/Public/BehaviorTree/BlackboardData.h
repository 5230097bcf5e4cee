// UBlackboardData: the asset that lists a blackboard's keys (name and key type), optionally
// after the keys of a parent asset. Key ids are indices into the full list, parent keys first.
#pragma once

#include "Containers/Array.h"
#include "UObject/Object.h"

class UBlackboardKeyType;

struct AIMODULE_API FBlackboardEntry
{
    DECLARE_STRUCT(FBlackboardEntry)

    FName EntryName;
    UBlackboardKeyType* KeyType = nullptr;
    // Values of synced keys are shared by every blackboard component using this asset.
    bool bInstanceSynced = false;
};

class AIMODULE_API UBlackboardData : public UObject
{
    DECLARE_CLASS(UBlackboardData, UObject)
public:
    UBlackboardData* Parent = nullptr;
    TArray<FBlackboardEntry> Keys;

    // Adds a key of the given key type (an object made inside this asset) and answers it.
    template <class TKeyType> TKeyType* AddKey(FName Name)
    {
        return static_cast<TKeyType*>(AddKey(Name, TKeyType::StaticClass()));
    }
    UBlackboardKeyType* AddKey(FName Name, UClass* KeyTypeClass);

    // -1 when no key has that name.
    int32 GetKeyID(FName KeyName) const;
    FName GetKeyName(int32 KeyID) const;
    UBlackboardKeyType* GetKeyType(int32 KeyID) const;
    const FBlackboardEntry* GetKey(int32 KeyID) const;
    int32 GetNumKeys() const;
    int32 GetFirstKeyID() const { return Parent ? Parent->GetNumKeys() : 0; }
    bool IsChildOf(const UBlackboardData& OtherAsset) const;
};
