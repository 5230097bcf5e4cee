// ULockSymbolComponent: the mark shown on a lockable actor while the player's lock-on holds it. A
// static mesh that never ticks and starts hidden with its children; the lockable actor shows it
// when it becomes the lock target and hides it when it stops being one.
#pragma once

#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API ULockSymbolComponent : public UStaticMeshComponent
{
    DECLARE_CLASS(ULockSymbolComponent, UStaticMeshComponent)
public:
    ULockSymbolComponent();
    explicit ULockSymbolComponent(const FObjectInitializer& ObjectInitializer);

    // The mesh every lockable actor wears as its lock mark.
    static constexpr const TCHAR* LockSymbolMeshPath = TEXT("/Game/Collections/VFX/LockSymbol/SM_LockSymbol");

    // Visibility with the children.
    void ShowLockSymbol() { SetVisibility(true, true); }
    void HideLockSymbol() { SetVisibility(false, true); }
    // The mesh of LockSymbolMeshPath when the content has it; content without it keeps the
    // component empty.
    void LoadLockSymbolMesh();

private:
    void Construct();
};
