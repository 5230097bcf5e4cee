#include "Feature/Camera/Controller/PlayerCameraControllerLookAtActor.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerLookAtActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LookAtActor, CPF_BlueprintVisible | CPF_Transient);
}

bool UPlayerCameraControllerLookAtActor::IsActive() const
{
    return LookAtActor.IsValid();
}
