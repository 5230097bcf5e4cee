/*
 * Collects a frame's log lines in memory and passes them to the file in one write per EndFrame.
 * Open must succeed before AddLine keeps anything, and the first failure's text stays until the
 * next Open.
 */
#include "Feature/GameplayLog/GameplayEventLogFile.h"

#include <cerrno>
#include <cstring>

FGameplayEventLogFile::~FGameplayEventLogFile()
{
    Close();
}

bool FGameplayEventLogFile::Open(const FString& InPath)
{
    Close();
    Pending.Reset();
    Failure.Reset();
    if (InPath.IsEmpty())
    {
        return false;
    }
    File = std::fopen(*InPath, "wb");
    if (!File)
    {
        return false;
    }
    // No stdio buffer: the frame's text goes to the system in the one write EndFrame makes.
    std::setvbuf(File, nullptr, _IONBF, 0);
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
    if (!File || Pending.IsEmpty())
    {
        return true;
    }
    const size_t Size = static_cast<size_t>(Pending.Len());
    // Cleared first, so that a short write which sets no code reaches Fail as 0 and gets the fixed
    // text.
    errno = 0;
    const bool bWritten = std::fwrite(*Pending, 1, Size, File) == Size;
    const int Error = errno;
    // Emptied even after a short write, so failed text is not sent again with the next frame.
    Pending.Reset();
    if (!bWritten)
    {
        std::clearerr(File);
        Fail(Error);
    }
    return bWritten;
}

bool FGameplayEventLogFile::Close()
{
    if (File)
    {
        EndFrame();
        errno = 0;
        if (std::fclose(File) != 0)
        {
            Fail(errno);
        }
        File = nullptr;
    }
    return !HasFailed();
}

void FGameplayEventLogFile::Fail(int Error)
{
    if (Failure.IsEmpty())
    {
        Failure = Error != 0 ? FString(std::strerror(Error)) : FString(TEXT("the write was cut short"));
    }
}
