/*
 * Collects formatted log lines in memory and appends them to a file in batches. Serialize adds to
 * Pending under Mutex and calls Flush for severe lines or a full batch; Flush moves the batch out
 * under Mutex, then writes it with only WriteMutex held. Open must succeed first, as lines are
 * dropped while FileSystem is null.
 */
#include "Logging/OutputDeviceFile.h"

#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

FOutputDeviceFile::~FOutputDeviceFile()
{
    Close();
}

bool FOutputDeviceFile::Open(const FString& InFilename)
{
    Close();
    IFileSystem& Target = IFileSystem::Get();
    // Saving an empty file first makes an unusable path fail here rather than at the first flush.
    // The device then stays closed, as the previous file is already closed.
    if (InFilename.IsEmpty() || !Target.SaveStringToFile(FString(), InFilename))
    {
        return false;
    }
    std::lock_guard Lock(Mutex);
    Filename = InFilename;
    FileSystem = &Target;
    return true;
}

bool FOutputDeviceFile::OpenInLogDir(const FString& Name)
{
    return Open(FPaths::ProjectLogDir() + Name + ".log");
}

void FOutputDeviceFile::Close()
{
    // Has to precede the reset below: once FileSystem is null, Flush returns without writing.
    Flush();
    std::lock_guard Lock(Mutex);
    FileSystem = nullptr;
    Filename.Empty();
}

bool FOutputDeviceFile::IsOpened() const
{
    std::lock_guard Lock(Mutex);
    return FileSystem != nullptr;
}

FString FOutputDeviceFile::GetFilename() const
{
    std::lock_guard Lock(Mutex);
    return Filename;
}

void FOutputDeviceFile::Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
    const auto Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
    bool bFlushNow = false;
    {
        std::lock_guard Lock(Mutex);
        if (FileSystem == nullptr)
        {
            return;
        }
        Pending += FOutputDeviceHelper::FormatLogLine(Verbosity, Category, Message);
        Pending += '\n';
        bFlushNow = Level <= ELogVerbosity::Warning || Pending.Len() >= FlushThresholdBytes;
    }
    if (bFlushNow)
    {
        Flush();
    }
}

void FOutputDeviceFile::Flush()
{
    // A failed append logs, and that line comes back here: it waits in Pending for the next flush.
    static thread_local bool bFlushing = false;
    if (bFlushing)
    {
        return;
    }
    // Held through the append, so batches reach the file in the order they left Pending.
    std::lock_guard WriteLock(WriteMutex);
    FString ToWrite;
    FString Target;
    IFileSystem* Destination = nullptr;
    {
        std::lock_guard Lock(Mutex);
        if (FileSystem == nullptr || Pending.IsEmpty())
        {
            return;
        }
        ToWrite = std::move(Pending);
        Pending.Empty();
        Target = Filename;
        Destination = FileSystem;
    }
    bFlushing = true;
    Destination->AppendStringToFile(ToWrite, Target);
    bFlushing = false;
}
