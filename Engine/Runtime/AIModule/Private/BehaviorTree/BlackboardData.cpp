/*
 * Holds the list of blackboard keys and maps between names, IDs and key types across a chain of
 * parent assets. An asset's own keys are numbered from GetFirstKeyID upwards, and lookups for
 * lower IDs or names not found here pass to Parent.
 */
#include "BehaviorTree/BlackboardData.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_STRUCT(FBlackboardEntry, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, EntryName);
    REFLECT_PROPERTY(Struct, KeyType, CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, bInstanceSynced);
}

IMPLEMENT_CLASS(UBlackboardData, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, Parent);
    REFLECT_PROPERTY(Class, Keys);
}

UBlackboardKeyType* UBlackboardData::AddKey(FName Name, UClass* KeyTypeClass)
{
    // The name must be new to the parents as well, since GetKeyID searches the whole chain.
    if (Name.IsNone() || !KeyTypeClass || !KeyTypeClass->IsChildOf(UBlackboardKeyType::StaticClass()) ||
        GetKeyID(Name) != -1)
    {
        return nullptr;
    }
    FBlackboardEntry Entry;
    Entry.EntryName = Name;
    Entry.KeyType = NewObject<UBlackboardKeyType>(this, KeyTypeClass);
    Keys.Add(Entry);
    return Entry.KeyType;
}

int32 UBlackboardData::GetKeyID(FName KeyName) const
{
    for (int32 Index = Keys.Num() - 1; Index >= 0; --Index)
    {
        if (Keys[Index].EntryName == KeyName)
        {
            // With a first ID of 3, Keys[1] has ID 4.
            return GetFirstKeyID() + Index;
        }
    }
    return Parent ? Parent->GetKeyID(KeyName) : -1;
}

// The result points into Keys, so adding a key may invalidate it. Negative or too large IDs give
// null.
const FBlackboardEntry* UBlackboardData::GetKey(int32 KeyID) const
{
    const int32 First = GetFirstKeyID();
    if (KeyID >= First)
    {
        return Keys.IsValidIndex(KeyID - First) ? &Keys[KeyID - First] : nullptr;
    }
    return (Parent && KeyID >= 0) ? Parent->GetKey(KeyID) : nullptr;
}

FName UBlackboardData::GetKeyName(int32 KeyID) const
{
    const FBlackboardEntry* Entry = GetKey(KeyID);
    return Entry ? Entry->EntryName : NAME_None;
}

UBlackboardKeyType* UBlackboardData::GetKeyType(int32 KeyID) const
{
    const FBlackboardEntry* Entry = GetKey(KeyID);
    return Entry ? Entry->KeyType : nullptr;
}

int32 UBlackboardData::GetNumKeys() const
{
    return GetFirstKeyID() + Keys.Num();
}

bool UBlackboardData::IsChildOf(const UBlackboardData& OtherAsset) const
{
    // Starts at this asset, so an asset counts as its own child.
    for (const UBlackboardData* Asset = this; Asset; Asset = Asset->Parent)
    {
        if (Asset == &OtherAsset)
        {
            return true;
        }
    }
    return false;
}
