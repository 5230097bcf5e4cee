// AAdditionalSoftLockActor: an extra soft-lock target on one hit box of a character, spawned by the
// character at begin play and attached to the hit box's socket. It only holds its owner and flags.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class USphereComponent;

class AAdditionalSoftLockActor : public AActor
{
    DECLARE_CLASS(AAdditionalSoftLockActor, AActor)
public:
    AAdditionalSoftLockActor();

    static constexpr float SphereRadius = 10.0f;
    static constexpr const TCHAR* SphereProfile = TEXT("CharacterDamageOnly");

    USphereComponent* Sphere = nullptr;

    void SetOwnerCharacter(ACharacterBase* InOwnerCharacter) { OwnerCharacter = InOwnerCharacter; }
    ACharacterBase* GetOwnerCharacter() const { return OwnerCharacter.Get(); }
    void SetCanSoftLock(bool bInCanSoftLock) { bCanSoftLock = bInCanSoftLock; }
    bool CanSoftLock() const { return bCanSoftLock; }
    void SetShowDebug(bool bInShowDebug) { bShowDebug = bInShowDebug; }
    bool IsShowingDebug() const { return bShowDebug; }

private:
    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    bool bCanSoftLock = true;
    bool bShowDebug = false;
};
