// USaveGame: the base of every object written to a save slot. A subclass registers its fields as
// reflected properties; every property that is not transient is saved, by name, so that fields
// added later load with their defaults and fields removed are ignored.
//
// Rules a caller must know:
// - Make one with UGameplayStatics::CreateSaveGameObject (or NewObject); write and read it with
//   the slot functions of UGameplayStatics or FSaveGameSlots.
// - Mark a property CPF_Transient to keep it out of the file. Object references are stored as
//   paths and resolve on load only to objects that can be found or loaded then.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API USaveGame : public UObject
{
    DECLARE_CLASS(USaveGame, UObject)
};
