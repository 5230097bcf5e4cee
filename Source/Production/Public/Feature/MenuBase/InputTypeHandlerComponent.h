// UInputTypeHandlerComponent: shows or hides the widget it is attached to by the device the player
// uses: the visibility InputTypeToVisibility holds for the current input type, applied when the
// user widget is constructed and at every switch while it is; a type it does not hold changes
// nothing.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Extensions/UIComponent.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "UObject/WeakObjectPtr.h"

class UGameInstance;

class PRODUCTION_API UInputTypeHandlerComponent : public UUIComponent
{
    DECLARE_CLASS(UInputTypeHandlerComponent, UUIComponent)
public:
    TMap<EPlayerInputType, ESlateVisibility> InputTypeToVisibility;

    void OnInputTypeUpdated(EPlayerInputType PlayerInputType);

protected:
    void OnConstruct() override;
    void OnDestruct() override;

private:
    TWeakObjectPtr<UGameInstance> BoundGameInstance;
};
