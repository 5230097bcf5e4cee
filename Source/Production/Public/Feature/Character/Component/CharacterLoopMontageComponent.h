// UCharacterLoopMontageComponent: plays a looping montage until its end trigger and then its end montage.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCharacterLoopMontageComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterLoopMontageComponent, UActorComponent)
};
