// CommandInterface: an actor that takes commands answers with its command holder.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class UCommandComponent;

class PRODUCTION_API UCommandInterface : public UInterface
{
    DECLARE_CLASS(UCommandInterface, UInterface)
};

class PRODUCTION_API ICommandInterface
{
    DECLARE_INTERFACE(ICommandInterface, UCommandInterface)

    virtual UCommandComponent* GetCommandComponent() const { return nullptr; }
};
