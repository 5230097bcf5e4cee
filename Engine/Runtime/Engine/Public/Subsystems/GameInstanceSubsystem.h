// UGameInstanceSubsystem: lives from the game instance's Init to its Shutdown, across maps.
#pragma once

#include "Subsystems/Subsystem.h"

class UGameInstance;

class ENGINE_API UGameInstanceSubsystem : public USubsystem
{
    DECLARE_CLASS(UGameInstanceSubsystem, USubsystem)
public:
    UGameInstance* GetGameInstance() const;
    template <class T> T* GetGameInstance() const { return Cast<T>(GetGameInstance()); }
};
