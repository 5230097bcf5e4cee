/*
 * Shared lookups for combat notifies: the character behind a mesh, other active states of the same
 * class, and class checks by path.
 */
#include "Feature/CombatNotify/NotifyOwner.h"

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"

DEFINE_LOG_CATEGORY(LogCombatNotify);

ACharacterBase* FNotifyOwner::Character(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
}

bool FNotifyOwner::HasOtherActiveNotifyState(const ACharacterBase& Character, const UClass* NotifyClass,
                                             const UObject* Except)
{
    for (const TWeakObjectPtr<UAnimNotifyState>& Entry : Character.Notifies)
    {
        const UAnimNotifyState* NotifyState = Entry.Get();
        // The classes must be identical, so a subclass does not count. Entries whose object is
        // gone give null and are skipped.
        if (NotifyState && NotifyState != Except && NotifyState->GetClass() == NotifyClass)
        {
            return true;
        }
    }
    return false;
}

bool FNotifyOwner::IsA(const UObject* Owner, const TCHAR* ClassPath)
{
    // A null owner skips the lookup, and a path that finds no class answers false.
    const UClass* Class = Owner ? UClass::FindByPath(ClassPath) : nullptr;
    return Class && Owner->IsA(Class);
}
