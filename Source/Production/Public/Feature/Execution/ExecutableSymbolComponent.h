// UExecutableSymbolComponent: the mark an enemy shows while it may be executed. A static mesh that
// never ticks and starts hidden with its children.
#pragma once

#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UExecutableSymbolComponent : public UStaticMeshComponent
{
    DECLARE_CLASS(UExecutableSymbolComponent, UStaticMeshComponent)
public:
    UExecutableSymbolComponent();
    explicit UExecutableSymbolComponent(const FObjectInitializer& ObjectInitializer);

    // Visibility with the children.
    void ShowSymbol() { SetVisibility(true, true); }
    void HideSymbol() { SetVisibility(false, true); }

private:
    void Construct();
};
