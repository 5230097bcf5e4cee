// UUIFocusRestoreComponent: the player controller's part that gives the keyboard focus back to
// the menu that had it once a pop-up over it closes. Content drives it.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UUIFocusRestoreComponent : public UActorComponent
{
    DECLARE_CLASS(UUIFocusRestoreComponent, UActorComponent)
};
