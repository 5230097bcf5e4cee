#include "Feature/GameplayLog/GameplayEventLogFile.h"

#include "Misc/FileSystem.h"

FGameplayEventLogFile::~FGameplayEventLogFile()
{
    EndFrame();
}

bool FGameplayEventLogFile::Open(const FString& InPath)
{
    Path.Reset();
    Pending.Reset();
    if (InPath.IsEmpty() || !IFileSystem::Get().SaveArrayToFile(TArray<uint8>(), InPath))
    {
        return false;
    }
    Path = InPath;
    return true;
}

void FGameplayEventLogFile::AddLine(const FString& Line)
{
    if (!IsOpen())
    {
        return;
    }
    Pending += Line;
    Pending.AppendChar('\n');
}

bool FGameplayEventLogFile::EndFrame()
{
    if (Pending.IsEmpty())
    {
        return true;
    }
    const bool bWritten = IFileSystem::Get().AppendStringToFile(Pending, Path);
    Pending.Reset();
    return bWritten;
}
