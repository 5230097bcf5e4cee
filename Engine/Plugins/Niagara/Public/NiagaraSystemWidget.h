// UNiagaraSystemWidget: a particle system drawn inside a widget layout. Headless: it keeps the
// system it shows and whether it runs; activating with a reset restarts it.
//
// Rules a caller must know: game thread only; deactivating a stopped widget changes nothing.
#pragma once

#include "Components/Widget.h"
#include "CoreMinimal.h"

class UNiagaraSystem;

class NIAGARA_API UNiagaraSystemWidget : public UWidget
{
    DECLARE_CLASS(UNiagaraSystemWidget, UWidget)
public:
    UNiagaraSystem* NiagaraSystemReference = nullptr;
    bool bAutoActivate = false;

    void ActivateSystem(bool bReset);
    void DeactivateSystem();
    bool IsSystemActive() const { return bActive; }
    // How many times the system was started from the beginning (a reset or a start from stopped).
    int32 GetStartCount() const { return StartCount; }
    FString DescribeForDump() const override;

private:
    bool bActive = false;
    int32 StartCount = 0;
};
