// FCrashReportContext: what a crash report says about this run (build, level, combat room and
// wave, uptime, hardware), and the writing and sending of crash reports. Reports live in
// <Saved>/Analytics/ as "Crash-<date>-<id>.txt"; "Crash-Pending.txt" lists those not sent yet.
//
// Rules a caller must know:
// - The analytics subsystem owns one context while it is initialised; the context writes its
//   report from the engine's two fatal-error notifications (the second write only when the text
//   grew) and follows map loads for the level name.
// - Crash text is scrubbed before it is written: no absolute addresses, no user profile path, no
//   computer or user name.
// - SendPendingCrashReports sends the listed reports, keeps those that could not be sent, drops
//   names that are not plain "Crash-*.txt" files of the folder, and prunes unlisted reports to
//   the five newest.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Templates/Function.h"

class UWorld;

class PRODUCTION_API FCrashReportContext
{
public:
    FCrashReportContext(const FString& InBuildVersion, UWorld* World);
    ~FCrashReportContext();
    FCrashReportContext(const FCrashReportContext&) = delete;
    FCrashReportContext& operator=(const FCrashReportContext&) = delete;

    // What the scrubber needs to know of the process and the machine.
    struct FScrubContext
    {
        // The base address of a loaded module, by module name; false when it is not loaded.
        TFunction<bool(const FString& ModuleName, uint64& OutBase)> FindModuleBase;
        FString UserProfile;
        FString ComputerName;
        FString UserName;
    };

    static constexpr const TCHAR* PendingFileName = TEXT("Crash-Pending.txt");
    static FString GetCrashDirectory();
    static FString BuildCrashText(const FString& Description, const FString& History);
    static FString ScrubCrashText(const FString& Text, const FScrubContext& Context);
    static FScrubContext MakeProcessScrubContext();
    static void SendPendingCrashReports(const TFunction<bool(const FString& ReportText)>& Send);

    // Writes (or, when the text grew, rewrites) this run's report.
    void WriteCrashReport(const FString& Description, const FString& History);
    void WriteCrashReportFromEngine();

    void SetRoomLine(const FString& InRoomLine) { RoomLine = InRoomLine; }
    const FString& GetRoomLine() const { return RoomLine; }
    const FString& GetLevelName() const { return LevelName; }
    const FString& GetHardwareLine() const { return HardwareLine; }
    const FString& GetReportPath() const { return ReportPath; }
    void SetScrubContextForTesting(const FScrubContext& Context) { ScrubContext = Context; }

private:
    void HandleMapLoaded(UWorld* World);

    FString BuildVersion;
    FString LevelName;
    FString RoomLine;
    FString HardwareLine;
    FString Header;
    FString ReportPath;
    int32 WrittenTextLength = 0;
    double StartTime = 0.0;
    FScrubContext ScrubContext;
    FDelegateHandle SystemErrorHandle;
    FDelegateHandle ShutdownAfterErrorHandle;
    FDelegateHandle PostLoadMapHandle;
};
