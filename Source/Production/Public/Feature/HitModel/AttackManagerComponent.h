// UAttackManagerComponent: the attack traces of a character, registered by slot name; the attack windows open
// and close them. Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class UAttackManagerComponent : public UActorComponent
{
    DECLARE_CLASS(UAttackManagerComponent, UActorComponent)
};
