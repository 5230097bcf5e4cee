// ABulletSplineManager: the actor, attached to a character, along whose spline the bullets stuck
// to that character are kept (one container per stuck bullet).
//
// Rules a caller must know:
// - FindSplineManager answers the first actor attached directly to the target that is a spline
//   manager of the class; with bCreateIfNotFound it spawns one of that class and attaches it.
// - FindAllSplineManagers answers every spline manager attached directly to the target, in
//   attachment order.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class PRODUCTION_API ABulletSplineManager : public AActor
{
    DECLARE_CLASS(ABulletSplineManager, AActor)
public:
    ABulletSplineManager();

    // The bullet containers attached along the spline.
    TArray<AActor*> AttachingBulletContainers;

    int32 GetAttachingBulletContainerCount() const { return AttachingBulletContainers.Num(); }

    static ABulletSplineManager* FindSplineManager(AActor* TargetActor,
                                                   TSubclassOf<ABulletSplineManager> SplineManagerClass,
                                                   bool bCreateIfNotFound);
    static TArray<ABulletSplineManager*> FindAllSplineManagers(const AActor* TargetActor);
};
