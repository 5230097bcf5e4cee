// FallProofBypassInterface: An actor that may pass the fall-proof walls for a while.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UFallProofBypassInterface : public UInterface
{
    DECLARE_CLASS(UFallProofBypassInterface, UInterface)
};

class PRODUCTION_API IFallProofBypassInterface
{
    DECLARE_INTERFACE(IFallProofBypassInterface, UFallProofBypassInterface)

    virtual bool CanBypassFallProof() const { return false; }
    virtual void BeginFallProofBypass() {}
    virtual void EndFallProofBypass() {}
};
