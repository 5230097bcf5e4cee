// FNotifyOwner: what the combat notifies ask about the character that plays their montage.
//
// Rules a caller must know: a notify object is shared by every character that plays its montage,
// so the notifies keep their run-time state per mesh and look their owner up on each call.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

class ACharacterBase;
class UClass;
class UObject;
class USkeletalMeshComponent;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogCombatNotify, Log, All);

struct PRODUCTION_API FNotifyOwner
{
    // The mesh's owner when it is a character; none otherwise.
    static ACharacterBase* Character(const USkeletalMeshComponent* MeshComp);
    // Whether a notify state of exactly NotifyClass other than Except is active on the character.
    static bool HasOtherActiveNotifyState(const ACharacterBase& Character, const UClass* NotifyClass,
                                          const UObject* Except);
    // Whether the owner is of the class named by its script path (for owners of higher layers:
    // "/Script/Production.CharacterAIBase", "/Script/Production.CharacterPlayerBase").
    static bool IsA(const UObject* Owner, const TCHAR* ClassPath);
};
