/*
 * Registers the GetFocusLocation event and finds a focus point for lockable and plain actors
 * alike.
 */
#include "Feature/Combat/LockableInterface.h"

#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULockableInterface, "/Script/Production")
{
    Class.Function(TEXT("GetFocusLocation"), &ILockableInterface::GetFocusLocation, {},
                   FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable);
}

FVector ILockableInterface::FocusLocationOf(AActor* Actor)
{
    if (!Actor)
    {
        return FVector::ZeroVector;
    }
    if (Actor->Implements<ULockableInterface>())
    {
        // Execute_ also reaches a Blueprint override, which a direct C++ call would miss.
        return Execute_GetFocusLocation(Actor);
    }
    return FGameCoreLibrary::ActorLocation(Actor);
}
