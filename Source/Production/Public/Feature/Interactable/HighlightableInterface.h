// IHighlightableInterface: an interactable that shows a highlight mark while the player's
// highlight component sees it.
//
// Rules a caller must know:
// - Call through the Execute_ functions so that a content override wins; only native
//   implementers (Cast<IHighlightableInterface>) are ever called by the highlight component.
// - bInstant: hide at once (a cutscene started) instead of with the widget's hide animation.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Interactable/HighlightInteractComponent.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UHighlightableInterface : public UInterface
{
    DECLARE_CLASS(UHighlightableInterface, UInterface)
};

class PRODUCTION_API IHighlightableInterface
{
    DECLARE_INTERFACE(IHighlightableInterface, UHighlightableInterface)

    virtual void OnUnHighlight(UHighlightInteractComponent* Component, AActor* Interactor, bool bInstant)
    {
        (void)Component;
        (void)Interactor;
        (void)bInstant;
    }
    virtual void OnHighlight(UHighlightInteractComponent* Component, AActor* Interactor)
    {
        (void)Component;
        (void)Interactor;
    }

    static void Execute_OnUnHighlight(UObject* Object, UHighlightInteractComponent* Component,
                                      AActor* Interactor, bool bInstant)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnUnHighlight"), &IHighlightableInterface::OnUnHighlight,
                                 Component, Interactor, bInstant);
    }
    static void Execute_OnHighlight(UObject* Object, UHighlightInteractComponent* Component, AActor* Interactor)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnHighlight"), &IHighlightableInterface::OnHighlight, Component,
                                 Interactor);
    }
};
