// The log file: "<ProjectLogDir>/<Name>.log" written through the file system that is current when
// the device is opened. Lines are buffered and appended on Flush (and at once for errors and
// warnings); TearDown and the destructor flush what is left.
//
// Rules a caller must know:
// - Open truncates the file and makes its folder; a device that fails to open drops messages.
// - The file system used must outlive the device (or the device must be closed first).
// - Lines carry no time stamp: "LogFoo: Warning: text".
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <mutex>

class IFileSystem;

class CORE_API FOutputDeviceFile : public FOutputDevice
{
public:
    FOutputDeviceFile() = default;
    ~FOutputDeviceFile() override;

    // Opens the file at this path. False when it cannot be created.
    bool Open(const FString& InFilename);
    // Opens "<FPaths::ProjectLogDir()><Name>.log".
    bool OpenInLogDir(const FString& Name);
    void Close();

    // Appends the pending lines to the file.
    bool IsOpened() const;
    FString GetFilename() const;

    void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
    void Flush() override;
    void TearDown() override { Close(); }
    bool CanBeUsedOnAnyThread() const override { return true; }

private:
    // Lines are appended to the file once this many bytes are pending.
    static constexpr int32 FlushThresholdBytes = 16 * 1024;

    mutable std::mutex Mutex; // guards the members
    std::mutex WriteMutex;    // keeps appends in order
    FString Filename;
    FString Pending;
    IFileSystem* FileSystem = nullptr;
};
