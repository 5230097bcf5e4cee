// UDirectionalGuidanceBulletComponent: remembers the guided bullet a character sent last, so the
// later legs of its montage take the same bullet over and the player's targeting can read it.
// Characters create it in their constructor. The bullet is held weakly as an actor (the bullets
// sit above the characters): a bullet gone back to its pool or destroyed is simply forgotten.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

class PRODUCTION_API UDirectionalGuidanceBulletComponent : public UActorComponent
{
    DECLARE_CLASS(UDirectionalGuidanceBulletComponent, UActorComponent)
public:
    void SetActiveDirectionalGuidanceBullet(AActor* NewBullet) { ActiveBullet = NewBullet; }
    AActor* GetActiveDirectionalGuidanceBullet() const { return ActiveBullet.Get(); }
    void ResetActiveDirectionalGuidanceBullet() { ActiveBullet.Reset(); }

private:
    TWeakObjectPtr<AActor> ActiveBullet;
};
