// UAIAnimationChooserComponent: holds an enemy's animation chooser tables; it knows its enemy
// from begin play on.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;

class PRODUCTION_API UAIAnimationChooserComponent : public UActorComponent
{
    DECLARE_CLASS(UAIAnimationChooserComponent, UActorComponent)
public:
    void BeginPlay() override;
    ACharacterAIBase* GetCharacterAI() const { return CharacterAI.Get(); }

private:
    TWeakObjectPtr<ACharacterAIBase> CharacterAI;
};
