// USplineAttachableInterface: a bullet told of its life on a spline manager's splines (content
// implements the events): attached to a spline, taken off it (back to the pool or not), handed
// over to another character's splines, no longer moved by the spline.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

struct AttachingBulletContainer;

class PRODUCTION_API USplineAttachableInterface : public UInterface
{
    DECLARE_CLASS(USplineAttachableInterface, UInterface)
};

class PRODUCTION_API ISplineAttachableInterface
{
    DECLARE_INTERFACE(ISplineAttachableInterface, USplineAttachableInterface)

    virtual void OnAttachToSplineComponent(const AttachingBulletContainer& InBulletContainer)
    {
        (void)InBulletContainer;
    }
    virtual void OnDiscardFromSplineEvent(bool bReturnToPool) { (void)bReturnToPool; }
    virtual void OnTransferBulletToOtherCharacterEvent() {}
    virtual void OnStopUpdateSplineEvent() {}

    // Content's body first, else the native one; nothing for an object without the interface.
    static void Execute_OnAttachToSplineComponent(UObject* Object, const AttachingBulletContainer& Container);
    static void Execute_OnDiscardFromSplineEvent(UObject* Object, bool bReturnToPool);
    static void Execute_OnTransferBulletToOtherCharacterEvent(UObject* Object);
    static void Execute_OnStopUpdateSplineEvent(UObject* Object);
};
