// AAdditionalSoftLockActor: an extra soft-lock target that a character places on one of its hit
// boxes (a large enemy's limb), so that the player's soft lock can aim at that part. It belongs
// to its owner character, held weakly.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API AAdditionalSoftLockActor : public AActor
{
    DECLARE_CLASS(AAdditionalSoftLockActor, AActor)
public:
    AAdditionalSoftLockActor();
    explicit AAdditionalSoftLockActor(const FObjectInitializer& ObjectInitializer);

    void SetOwnerCharacter(ACharacterBase* InOwnerCharacter) { OwnerCharacter = InOwnerCharacter; }
    ACharacterBase* GetOwnerCharacter() const { return OwnerCharacter.Get(); }
    void SetIsActive(bool bInActive) { bIsActive = bInActive; }
    bool IsActive() const { return bIsActive; }
    void SetShowDebug(bool bInShowDebug) { bShowDebug = bInShowDebug; }
    bool IsShowDebug() const { return bShowDebug; }
    // Whether the soft lock may take this actor; true when spawned.
    bool CanSoftLock() const { return bCanSoftLock; }

private:
    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    bool bIsActive = false;
    bool bShowDebug = false;
    bool bCanSoftLock = true;
};
