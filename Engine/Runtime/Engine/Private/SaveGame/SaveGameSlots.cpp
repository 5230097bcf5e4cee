#include "SaveGame/SaveGameSlots.h"

#include "Async/Async.h"
#include "HAL/CriticalSection.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameTypes.h"

namespace
{
// Held by every slot file operation, on any thread.
FCriticalSection& SlotFileLock()
{
    static FCriticalSection Lock;
    return Lock;
}

bool CheckSlotName(const FString& SlotName)
{
    FString Reason;
    if (FSaveGameSlots::IsValidSlotName(SlotName, &Reason))
    {
        return true;
    }
    UE_LOG(LogSaveGame, Warning, TEXT("Save slot name \"%s\" refused: %s"), *SlotName, *Reason);
    return false;
}

FString ParentFolder(const FString& Folder)
{
    const FString Parent = FPaths::GetPath(Folder);
    if (!Parent.IsEmpty())
    {
        return Parent;
    }
    return Folder.StartsWith(TEXT("/")) ? FString(TEXT("/")) : FString(TEXT("."));
}

// Makes the folder and, for every folder that had to be made, flushes its parent, so that the
// folder itself survives a crash.
bool MakeDurableFolder(IFileSystem& FileSystem, const FString& Folder)
{
    if (FileSystem.DirectoryExists(Folder))
    {
        return true;
    }
    TArray<FString> Missing;
    for (FString Current = Folder;
         !Current.IsEmpty() && Current != TEXT("/") && !FileSystem.DirectoryExists(Current);
         Current = FPaths::GetPath(Current))
    {
        Missing.Add(Current);
    }
    if (!FileSystem.MakeDirectory(Folder, /*bTree=*/true))
    {
        return false;
    }
    for (int32 Index = Missing.Num() - 1; Index >= 0; --Index)
    {
        if (!FileSystem.FlushDirectory(ParentFolder(Missing[Index])))
        {
            return false;
        }
    }
    return true;
}

// Temporary file, flush, rename over the slot, flush the folder. Caller holds the lock.
bool WriteSlotFile(IFileSystem& FileSystem, const FString& Folder, const FString& SlotPath,
                   const TArray<uint8>& Data)
{
    const FString TempPath = SlotPath + SaveGameFormat::TempSuffix;
    if (!MakeDurableFolder(FileSystem, Folder))
    {
        return false;
    }
    if (!FileSystem.SaveArrayToFile(Data, TempPath) || !FileSystem.FlushFile(TempPath) ||
        !FileSystem.Move(SlotPath, TempPath, /*bReplace=*/true))
    {
        FileSystem.Delete(TempPath, false, false, /*bQuiet=*/true);
        return false;
    }
    return FileSystem.FlushDirectory(Folder);
}

bool ReadSlotFile(IFileSystem& FileSystem, const FString& SlotName, const FString& SlotPath,
                  TArray<uint8>& OutData)
{
    FScopeLock Lock(SlotFileLock());
    const int64 Size = FileSystem.FileSize(SlotPath);
    if (Size < 0)
    {
        return false;
    }
    if (Size > SaveGameFormat::MaxFileBytes)
    {
        UE_LOG(LogSaveGame, Warning,
               TEXT("Slot \"%s\" holds no valid save: the file is too large (%lld bytes)"), *SlotName,
               static_cast<long long>(Size));
        return false;
    }
    if (!FileSystem.LoadFileToArray(OutData, SlotPath))
    {
        UE_LOG(LogSaveGame, Warning, TEXT("Slot \"%s\" could not be read"), *SlotName);
        return false;
    }
    return true;
}

bool SaveDataWith(IFileSystem& FileSystem, const FString& Folder, const FString& SlotName,
                  const TArray<uint8>& Data)
{
    FScopeLock Lock(SlotFileLock());
    const FString SlotPath = Folder / (SlotName + SaveGameFormat::SlotExtension);
    if (WriteSlotFile(FileSystem, Folder, SlotPath, Data))
    {
        return true;
    }
    UE_LOG(LogSaveGame, Warning, TEXT("Could not write slot \"%s\"; the previous save is kept"), *SlotName);
    return false;
}

USaveGame* LoadVerified(const FString& SlotName, const TArray<uint8>& Data)
{
    FString Error;
    USaveGame* SaveGameObject = FSaveGameSerializer::LoadFromBytes(Data, &Error);
    UE_CLOG(!SaveGameObject, LogSaveGame, Warning, TEXT("Slot \"%s\" holds no valid save: %s"), *SlotName,
            *Error);
    return SaveGameObject;
}
} // namespace

bool FSaveGameSlots::IsValidSlotName(const FString& SlotName, FString* OutReason)
{
    FString Reason;
    if (SlotName.IsEmpty())
    {
        Reason = TEXT("the name is empty");
    }
    else if (SlotName.Len() > SaveGameFormat::MaxSlotNameBytes)
    {
        Reason = FString::Printf(TEXT("the name is longer than %d bytes"), SaveGameFormat::MaxSlotNameBytes);
    }
    else if (SlotName.Contains(TEXT(".."), ESearchCase::CaseSensitive))
    {
        Reason = TEXT("the name contains \"..\"");
    }
    else
    {
        FPaths::IsValidFileName(SlotName, &Reason);
    }
    if (OutReason)
    {
        *OutReason = Reason;
    }
    return Reason.IsEmpty();
}

FString FSaveGameSlots::GetSaveGamesDir()
{
    FString Folder = FPaths::SaveGamesDir();
    FPaths::NormalizeDirectoryName(Folder);
    return Folder;
}

FString FSaveGameSlots::GetSlotFilePath(const FString& SlotName)
{
    return GetSaveGamesDir() / (SlotName + SaveGameFormat::SlotExtension);
}

bool FSaveGameSlots::DoesSaveGameExist(const FString& SlotName, int32 /*UserIndex*/)
{
    return CheckSlotName(SlotName) && IFileSystem::Get().FileExists(GetSlotFilePath(SlotName));
}

bool FSaveGameSlots::SaveGameToSlot(const USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex)
{
    TArray<uint8> Data;
    return CheckSlotName(SlotName) && FSaveGameSerializer::SaveToBytes(SaveGameObject, Data) &&
           SaveDataToSlot(Data, SlotName, UserIndex);
}

USaveGame* FSaveGameSlots::LoadGameFromSlot(const FString& SlotName, int32 UserIndex)
{
    TArray<uint8> Data;
    return LoadDataFromSlot(SlotName, UserIndex, Data) ? LoadVerified(SlotName, Data) : nullptr;
}

bool FSaveGameSlots::DeleteGameInSlot(const FString& SlotName, int32 /*UserIndex*/)
{
    if (!CheckSlotName(SlotName))
    {
        return false;
    }
    IFileSystem& FileSystem = IFileSystem::Get();
    const FString SlotPath = GetSlotFilePath(SlotName);
    FScopeLock Lock(SlotFileLock());
    if (!FileSystem.FileExists(SlotPath))
    {
        return false;
    }
    // A temporary file left by an interrupted write goes with its slot.
    FileSystem.Delete(SlotPath + SaveGameFormat::TempSuffix, false, false, /*bQuiet=*/true);
    return FileSystem.Delete(SlotPath) && FileSystem.FlushDirectory(GetSaveGamesDir());
}

bool FSaveGameSlots::SaveDataToSlot(const TArray<uint8>& Data, const FString& SlotName, int32 /*UserIndex*/)
{
    return CheckSlotName(SlotName) && SaveDataWith(IFileSystem::Get(), GetSaveGamesDir(), SlotName, Data);
}

bool FSaveGameSlots::LoadDataFromSlot(const FString& SlotName, int32 /*UserIndex*/, TArray<uint8>& OutData)
{
    return CheckSlotName(SlotName) &&
           ReadSlotFile(IFileSystem::Get(), SlotName, GetSlotFilePath(SlotName), OutData);
}

void FSaveGameSlots::AsyncSaveGameToSlot(const USaveGame* SaveGameObject, const FString& SlotName,
                                         int32 UserIndex, FOnSaved OnSaved)
{
    auto Complete = [OnSaved, SlotName, UserIndex](bool bSuccess)
    {
        AsyncTask(ENamedThreads::GameThread,
                  [OnSaved, SlotName, UserIndex, bSuccess]()
                  {
                      if (OnSaved)
                      {
                          OnSaved(SlotName, UserIndex, bSuccess);
                      }
                  });
    };
    TArray<uint8> Data;
    if (!CheckSlotName(SlotName) || !FSaveGameSerializer::SaveToBytes(SaveGameObject, Data))
    {
        Complete(false);
        return;
    }
    // The file system and folder are those of the caller's moment, not of the worker's.
    IFileSystem* FileSystem = &IFileSystem::Get();
    const FString Folder = GetSaveGamesDir();
    AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [FileSystem, Folder, SlotName, Data, Complete]()
              { Complete(SaveDataWith(*FileSystem, Folder, SlotName, Data)); });
}

void FSaveGameSlots::AsyncLoadGameFromSlot(const FString& SlotName, int32 UserIndex, FOnLoaded OnLoaded)
{
    auto Complete = [OnLoaded, SlotName, UserIndex](bool bRead, TArray<uint8> Data)
    {
        AsyncTask(ENamedThreads::GameThread,
                  [OnLoaded, SlotName, UserIndex, bRead, Data]()
                  {
                      // Objects are made on the game thread.
                      USaveGame* SaveGameObject = bRead ? LoadVerified(SlotName, Data) : nullptr;
                      if (OnLoaded)
                      {
                          OnLoaded(SlotName, UserIndex, SaveGameObject);
                      }
                  });
    };
    if (!CheckSlotName(SlotName))
    {
        Complete(false, TArray<uint8>());
        return;
    }
    IFileSystem* FileSystem = &IFileSystem::Get();
    const FString SlotPath = GetSlotFilePath(SlotName);
    AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask,
              [FileSystem, SlotName, SlotPath, Complete]()
              {
                  TArray<uint8> Data;
                  const bool bRead = ReadSlotFile(*FileSystem, SlotName, SlotPath, Data);
                  Complete(bRead, std::move(Data));
              });
}
