// UWidgetDebuffStatusBuildupUI: forwards every build-up change of the player (type and progress,
// build-up over its maximum) to content. It hears the player once the player announces itself;
// one made after that announcement hears nothing until the next.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UWidgetDebuffStatusBuildupUI : public UUserWidget
{
    DECLARE_CLASS(UWidgetDebuffStatusBuildupUI, UUserWidget)
public:
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;

    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    // Content's event.
    void UpdateDebuffStatusBuildupUI(FGameplayTag DebuffTag, float Progress);

protected:
    void NativeOnInitialized() override;
    void NativeDestruct() override;
};
