// The save-game functions of UGameplayStatics: thin forwards to FSaveGameSlots (slot files) and
// FSaveGameSerializer (bytes), which check slot names and data.
#include "Kismet/GameplayStatics.h"

#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameSlots.h"
#include "SaveGame/SaveGameTypes.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

USaveGame* UGameplayStatics::CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass)
{
    // An unset class is logged and answered with null, so callers must test the result before
    // filling in the save object.
    if (!SaveGameClass)
    {
        UE_LOG(LogSaveGame, Warning, TEXT("CreateSaveGameObject was given no save game class"));
        return nullptr;
    }
    // The object is created in the transient package, so it is not part of any saved asset.
    // Nothing here keeps a reference to it, so the caller must hold one to keep it from being
    // garbage collected.
    return NewObject<USaveGame>(GetTransientPackage(), SaveGameClass.Get());
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName,
                                      const int32 UserIndex)
{
    return FSaveGameSlots::SaveGameToSlot(SaveGameObject, SlotName, UserIndex);
}

void UGameplayStatics::AsyncSaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName,
                                           const int32 UserIndex, FAsyncSaveGameToSlotDelegate SavedDelegate)
{
    // The lambda captures the delegate by value, so it does not depend on this function's
    // parameter still existing when the save finishes. ExecuteIfBound lets a caller that does not
    // care about the outcome pass an unbound delegate.
    FSaveGameSlots::AsyncSaveGameToSlot(SaveGameObject, SlotName, UserIndex,
                                        [SavedDelegate](const FString& Slot, int32 User, bool bSuccess)
                                        { SavedDelegate.ExecuteIfBound(Slot, User, bSuccess); });
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, const int32 UserIndex)
{
    return FSaveGameSlots::LoadGameFromSlot(SlotName, UserIndex);
}

void UGameplayStatics::AsyncLoadGameFromSlot(const FString& SlotName, const int32 UserIndex,
                                             FAsyncLoadGameFromSlotDelegate LoadedDelegate)
{
    // The delegate is copied into the lambda here too. Loaded is handed over exactly as received,
    // so the bound function should test it for null.
    FSaveGameSlots::AsyncLoadGameFromSlot(SlotName, UserIndex,
                                          [LoadedDelegate](const FString& Slot, int32 User, USaveGame* Loaded)
                                          { LoadedDelegate.ExecuteIfBound(Slot, User, Loaded); });
}

bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, const int32 UserIndex)
{
    return FSaveGameSlots::DoesSaveGameExist(SlotName, UserIndex);
}

bool UGameplayStatics::DeleteGameInSlot(const FString& SlotName, const int32 UserIndex)
{
    return FSaveGameSlots::DeleteGameInSlot(SlotName, UserIndex);
}

bool UGameplayStatics::SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData)
{
    return FSaveGameSerializer::SaveToBytes(SaveGameObject, OutSaveData);
}

USaveGame* UGameplayStatics::LoadGameFromMemory(const TArray<uint8>& InSaveData)
{
    FString Error;
    USaveGame* SaveGameObject = FSaveGameSerializer::LoadFromBytes(InSaveData, &Error);
    // The condition makes this log only when loading gave null, which is also the only time Error
    // is read. The null is still returned, so the caller learns of the failure as well.
    UE_CLOG(!SaveGameObject, LogSaveGame, Warning, TEXT("LoadGameFromMemory found no valid save: %s"),
            *Error);
    return SaveGameObject;
}
