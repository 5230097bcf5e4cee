// UStalkerSubsystem: the world subsystem of stalkers. It has no behaviour of its own beyond the
// engine's default; content reaches it by class.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"

class PRODUCTION_API UStalkerSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UStalkerSubsystem, UWorldSubsystem)
};
