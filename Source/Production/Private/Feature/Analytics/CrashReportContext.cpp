/*
 * Builds a scrubbed text report when the engine signals an error, saves it in the crash folder and
 * offers unsent reports to a sender later. Construction gathers the hardware line, start time and
 * scrub data and hooks the engine delegates. On an error, description and history are merged,
 * stripped of addresses, profile path and names, and saved under a header. The file name then
 * joins a pending list, which SendPendingCrashReports reads back and shortens as reports are
 * accepted. The header, path and written length persist between writes, so a later signal extends
 * the same report.
 */
#include "Feature/Analytics/CrashReportContext.h"

#include "Engine/World.h"
#include "HAL/PlatformTime.h"
#include "Misc/CoreDelegates.h"
#include "Misc/DateTime.h"
#include "Misc/FileSystem.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"

#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogCrashReport, Log, All);

namespace
{
// The underscore counts as part of a word, so ReplaceNames leaves "bob" alone inside "bob_save"
// but replaces it in "bob-save".
bool IsWordChar(TCHAR C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_';
}

bool IsHexDigit(TCHAR C)
{
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
}

// Every "0x" literal of more than 16 digits or above 0xFFFF becomes "0x?".
FString ScrubHexLiterals(const FString& Line)
{
    FString Out;
    int32 Index = 0;
    while (Index < Line.Len())
    {
        if (Line[Index] == '0' && Index + 1 < Line.Len() &&
            (Line[Index + 1] == 'x' || Line[Index + 1] == 'X'))
        {
            int32 End = Index + 2;
            while (End < Line.Len() && IsHexDigit(Line[End]))
            {
                ++End;
            }
            const FString Digits = Line.Mid(Index + 2, End - Index - 2);
            // The length test also masks long runs of leading zeros: seventeen zeros have the
            // value 0 but still become "0x?". 0xFFFF stays and 0x10000 is masked. A bare "0x" has
            // no digits, parses as 0 and is kept.
            const bool bSmall = Digits.Len() <= 16 && std::strtoull(*Digits, nullptr, 16) <= 0xFFFFull;
            Out += bSmall ? Line.Mid(Index, End - Index) : FString(TEXT("0x?"));
            // Jumps past the whole literal; otherwise the digits of a masked value would be copied
            // out by the next rounds.
            Index = End;
            continue;
        }
        Out.AppendChar(Line[Index]);
        ++Index;
    }
    return Out;
}

// "0x<address> <module>!<rest>" becomes "<module>+0x<offset>!<rest>" for a loaded module below
// the address, "<module>!<rest>" otherwise. Other lines are not frames (false).
bool ScrubFrame(const FString& Line, const FCrashReportContext::FScrubContext& Context, FString& Out)
{
    const FString Trimmed = Line.TrimStart();
    if (!Trimmed.StartsWith(TEXT("0x")))
    {
        return false;
    }
    const int32 Space = Trimmed.Find(TEXT(" "));
    // The search for "!" starts at the space, so a "!" inside the first word is not taken for the
    // end of the module name.
    const int32 Bang = Space == INDEX_NONE ? INDEX_NONE
                                           : Trimmed.Find(TEXT("!"), ESearchCase::CaseSensitive,
                                                          ESearchDir::FromStart, Space);
    if (Space == INDEX_NONE || Bang == INDEX_NONE)
    {
        return false;
    }
    // With a module base of 0x7000, "0x7f10 libgame.so!Run" gives address 0x7f10, module
    // "libgame.so" and rest "!Run", and so becomes "libgame.so+0xf10!Run".
    const uint64 Address = std::strtoull(*Trimmed.Mid(2, Space - 2), nullptr, 16);
    const FString Module = Trimmed.Mid(Space + 1, Bang - Space - 1);
    const FString Rest = Trimmed.Mid(Bang);
    uint64 Base = 0;
    // The finder may be unset. The Address >= Base test keeps the unsigned subtraction from
    // wrapping to a huge offset.
    if (Context.FindModuleBase && Context.FindModuleBase(Module, Base) && Address >= Base)
    {
        Out = FString::Printf(TEXT("%s+0x%llx%s"), *Module, static_cast<unsigned long long>(Address - Base),
                              *Rest);
    }
    else
    {
        Out = Module + Rest;
    }
    return true;
}

// Replaces whole-word, case-insensitive occurrences of each name (longest first).
FString ReplaceNames(const FString& Text, TArray<TPair<FString, FString>> Names)
{
    // An empty name would match in front of a non-word character without moving Index, and the
    // loop would never end.
    Names.RemoveAll([](const TPair<FString, FString>& Pair) { return Pair.Key.IsEmpty(); });
    // With the names "anna" and "anna-pc", the shorter one tried first would turn "anna-pc" into
    // "USER-pc". The sort is stable, so names of equal length keep the caller's order.
    std::stable_sort(Names.begin(), Names.end(),
                     [](const auto& A, const auto& B) { return A.Key.Len() > B.Key.Len(); });
    FString Out;
    int32 Index = 0;
    while (Index < Text.Len())
    {
        // Word borders are checked in the input, not in Out, so text that was just inserted is not
        // scanned again.
        const bool bWordStart = Index == 0 || !IsWordChar(Text[Index - 1]);
        bool bReplaced = false;
        if (bWordStart)
        {
            for (const auto& Pair : Names)
            {
                const int32 End = Index + Pair.Key.Len();
                if (End <= Text.Len() &&
                    Text.Mid(Index, Pair.Key.Len()).Equals(Pair.Key, ESearchCase::IgnoreCase) &&
                    (End == Text.Len() || !IsWordChar(Text[End])))
                {
                    Out += Pair.Value;
                    Index = End;
                    bReplaced = true;
                    break;
                }
            }
        }
        if (!bReplaced)
        {
            Out.AppendChar(Text[Index]);
            ++Index;
        }
    }
    return Out;
}

// Takes the text after the colon of the first "model name" line, or "Unknown" when the file cannot
// be opened or has no such line.
FString ReadCpuBrand()
{
    std::ifstream CpuInfo("/proc/cpuinfo");
    std::string Line;
    while (std::getline(CpuInfo, Line))
    {
        if (Line.rfind("model name", 0) == 0)
        {
            const size_t Colon = Line.find(':');
            return FString(Line.substr(Colon == std::string::npos ? 0 : Colon + 1).c_str()).TrimStartAndEnd();
        }
    }
    return TEXT("Unknown");
}

FString BuildHardwareLine()
{
    // sysconf returns -1 on failure, so both values must be positive before they are widened and
    // multiplied; otherwise the line shows 0 GB. The shift by 30 rounds down: 4000000 pages of
    // 4096 bytes are about 15.26 GB and print as 15.
    const long Pages = sysconf(_SC_PHYS_PAGES);
    const long PageSize = sysconf(_SC_PAGE_SIZE);
    const unsigned int MemoryGB =
        Pages > 0 && PageSize > 0 ? static_cast<unsigned int>((uint64(Pages) * uint64(PageSize)) >> 30) : 0u;
    // Headless: there is no graphics device, and the rendering interface is the null one.
    return FString::Printf(TEXT("CPU=%s GPU=%s Driver=%s RAM=%u GB RHI=%s"), *ReadCpuBrand(), TEXT("None"),
                           TEXT("None"), MemoryGB, TEXT("Null"));
}

// Decides the encoding of the saved report. The cast to unsigned char keeps bytes from 0x80 up
// from comparing as negative numbers.
bool IsAscii(const FString& Text)
{
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        if (static_cast<unsigned char>(Text[Index]) >= 0x80)
        {
            return false;
        }
    }
    return true;
}

// A plain "Crash-*.txt" file name: no folder part, nothing that could leave the crash folder.
bool IsPlainReportName(const FString& Name)
{
    // The names come from the pending file and are appended to the crash folder, so anything that
    // is more than a file name is refused. The pending list itself is refused too, so it cannot be
    // sent as a report.
    return Name.StartsWith(TEXT("Crash-")) && Name.EndsWith(TEXT(".txt")) && !Name.Contains(TEXT("/")) &&
           !Name.Contains(TEXT("\\")) && !Name.Contains(TEXT("..")) && !Name.Contains(TEXT(":")) &&
           !Name.Equals(FCrashReportContext::PendingFileName, ESearchCase::IgnoreCase);
}
} // namespace

FString FCrashReportContext::GetCrashDirectory()
{
    return FPaths::ProjectSavedDir() + TEXT("Analytics/");
}

// Puts the description above the history unless the history already contains it, ignoring case.
// When one of the two is blank the result is the other, and when both are blank it is empty.
FString FCrashReportContext::BuildCrashText(const FString& Description, const FString& History)
{
    const FString Desc = Description.TrimStartAndEnd();
    const FString Hist = History.TrimStartAndEnd();
    if (Desc.IsEmpty() || Hist.Contains(*Desc, ESearchCase::IgnoreCase))
    {
        return Hist;
    }
    if (Hist.IsEmpty())
    {
        return Desc;
    }
    return Desc + TEXT("\n") + Hist;
}

// Works from lines to whole text: frames and hex values first, then the profile path, then names.
// The path must go before the names, because replacing the user name inside it would keep the path
// from matching.
FString FCrashReportContext::ScrubCrashText(const FString& Text, const FScrubContext& Context)
{
    TArray<FString> Lines;
    Text.ParseIntoArrayLines(Lines, true);
    TArray<FString> Scrubbed;
    for (const FString& Line : Lines)
    {
        FString Frame;
        // A recognised frame does not go through ScrubHexLiterals, so its module offset stays
        // readable even above 0xFFFF.
        Scrubbed.Add((ScrubFrame(Line, Context, Frame) ? Frame : ScrubHexLiterals(Line)).TrimStartAndEnd());
    }
    FString Result = FString::Join(Scrubbed, TEXT("\n"));
    if (!Context.UserProfile.IsEmpty())
    {
        Result = Result.Replace(*Context.UserProfile, TEXT("%USERPROFILE%"), ESearchCase::IgnoreCase);
        // Catches the same profile path written with forward slashes.
        Result = Result.Replace(*Context.UserProfile.Replace(TEXT("\\"), TEXT("/")), TEXT("%USERPROFILE%"),
                                ESearchCase::IgnoreCase);
    }
    return ReplaceNames(Result, {{Context.ComputerName, TEXT("PC")}, {Context.UserName, TEXT("USER")}});
}

FCrashReportContext::FScrubContext FCrashReportContext::MakeProcessScrubContext()
{
    FScrubContext Context;
    // The lookup walks the loaded modules at the time of the call, so a module loaded after
    // construction can be found as well.
    Context.FindModuleBase = [](const FString& ModuleName, uint64& OutBase)
    {
        // dl_iterate_phdr takes a plain function pointer, which a capturing lambda cannot become,
        // so the name and the result travel through the Data pointer.
        struct FSearch
        {
            std::string Name;
            uint64 Base = 0;
            bool bFound = false;
        } Search{ModuleName.ToStdString()};
        dl_iterate_phdr(
            [](dl_phdr_info* Info, size_t, void* Data)
            {
                auto* S = static_cast<FSearch*>(Data);
                const std::string Path = Info->dlpi_name ? Info->dlpi_name : "";
                const std::string Base =
                    Path.substr(Path.find_last_of('/') == std::string::npos ? 0 : Path.find_last_of('/') + 1);
                // Only the file name is compared, so "/usr/lib/libm.so.6" matches "libm.so.6". An
                // entry without a path never matches.
                if (!Base.empty() && Base == S->Name)
                {
                    S->Base = Info->dlpi_addr;
                    S->bFound = true;
                    // A nonzero return ends the walk at the first match.
                    return 1;
                }
                return 0;
            },
            &Search);
        OutBase = Search.Base;
        return Search.bFound;
    };
    const char* Profile = std::getenv("USERPROFILE");
    if (!Profile)
    {
        Profile = std::getenv("HOME");
    }
    Context.UserProfile = Profile ? FString(Profile) : FString();
    char Host[256] = {};
    // One byte is held back from the zeroed buffer, so a cut-off host name still ends in a
    // terminator. On failure the name stays empty and ReplaceNames ignores it.
    if (gethostname(Host, sizeof(Host) - 1) == 0)
    {
        Context.ComputerName = FString(Host);
    }
    const char* User = std::getenv("USER");
    Context.UserName = User ? FString(User) : FString();
    return Context;
}

FCrashReportContext::FCrashReportContext(const FString& InBuildVersion, UWorld* World)
    : BuildVersion(InBuildVersion), HardwareLine(BuildHardwareLine()), StartTime(FPlatformTime::Seconds()),
      ScrubContext(MakeProcessScrubContext())
{
    // Called by hand to take the level name of a world that is already loaded, as the delegate
    // bound below reports only later loads.
    HandleMapLoaded(World);
    // AddRaw does not track the object's lifetime, so the destructor must remove these handles.
    // Both error signals lead to the same writer, which sorts out repeated calls.
    SystemErrorHandle =
        FCoreDelegates::OnHandleSystemError.AddRaw(this, &FCrashReportContext::WriteCrashReportFromEngine);
    ShutdownAfterErrorHandle =
        FCoreDelegates::OnShutdownAfterError.AddRaw(this, &FCrashReportContext::WriteCrashReportFromEngine);
    PostLoadMapHandle =
        FWorldDelegates::PostLoadMapWithWorld.AddRaw(this, &FCrashReportContext::HandleMapLoaded);
}

FCrashReportContext::~FCrashReportContext()
{
    FCoreDelegates::OnHandleSystemError.Remove(SystemErrorHandle);
    FCoreDelegates::OnShutdownAfterError.Remove(ShutdownAfterErrorHandle);
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
}

void FCrashReportContext::HandleMapLoaded(UWorld* World)
{
    if (World)
    {
        LevelName = World->GetMapName();
        const FString EditorPrefix = TEXT("UEDPIE_");
        if (LevelName.StartsWith(*EditorPrefix))
        {
            // "UEDPIE_0_Arena" has a prefix of 7 characters; the next underscore is at 8, and
            // chopping 9 leaves "Arena".
            const int32 Underscore = LevelName.Find(TEXT("_"), ESearchCase::CaseSensitive,
                                                    ESearchDir::FromStart, EditorPrefix.Len());
            LevelName = Underscore == INDEX_NONE ? LevelName : LevelName.RightChop(Underscore + 1);
        }
    }
    // A room belongs to the previous map, so its line is cleared even when World is null and the
    // level name is kept.
    RoomLine = FString();
}

void FCrashReportContext::WriteCrashReportFromEngine()
{
    WriteCrashReport(FCoreDelegates::GetErrorExceptionDescription(), FCoreDelegates::GetErrorHistory());
}

void FCrashReportContext::WriteCrashReport(const FString& Description, const FString& History)
{
    const FString Text = ScrubCrashText(BuildCrashText(Description, History), ScrubContext);
    // An empty ReportPath marks the first write; header, ID and file name are made once and reused
    // after that.
    const bool bFirst = ReportPath.IsEmpty();
    FString FileName;
    if (bFirst)
    {
        const FDateTime Now = FDateTime::Now();
        const FString Id = FGuid::NewGuid().ToString(EGuidFormats::DigitsWithHyphens);
        Header = FString::Printf(TEXT("Crash %s  ID %s  %s"), *BuildVersion, *Id,
                                 *Now.ToString(TEXT("%Y-%m-%d %H:%M:%S")));
        FileName = FString::Printf(TEXT("Crash-%s-%s.txt"), *Now.ToString(TEXT("%Y-%m-%d_%H-%M-%S")), *Id);
        ReportPath = GetCrashDirectory() + FileName;
    }
    // A later signal rewrites the report only when it brings more text: after 500 characters,
    // another 500 are ignored and 800 replace the file.
    if (!bFirst && Text.Len() <= WrittenTextLength)
    {
        return;
    }
    WrittenTextLength = Text.Len();
    const int32 Uptime = static_cast<int32>(FPlatformTime::Seconds() - StartTime);
    // LevelName and RoomLine are printed with nothing between them, so a room line must bring its
    // own leading space. An uptime of 125 seconds prints as 2m05s.
    const FString Report =
        FString::Printf(TEXT("%s\nLevel=%s%s Uptime=%dm%02ds\n%s\n%s"), *Header, *LevelName, *RoomLine,
                        Uptime / 60, Uptime % 60, *HardwareLine, *Text);
    IFileSystem& Files = IFileSystem::Get();
    Files.MakeDirectory(GetCrashDirectory(), true);
    Files.SaveStringToFile(Report, ReportPath, IsAscii(Report) ? EEncoding::Utf8 : EEncoding::Utf16);
    if (bFirst)
    {
        // Listed after the save and only on the first write, so a rewritten report does not appear
        // twice in the list.
        Files.AppendStringToFile(FileName + TEXT("\n"), GetCrashDirectory() + PendingFileName);
    }
}

// Offers each listed report to Send; true drops it from the list and false keeps it for a later
// call. Without a readable pending list it returns at once, and old reports are not pruned either.
void FCrashReportContext::SendPendingCrashReports(const TFunction<bool(const FString& ReportText)>& Send)
{
    IFileSystem& Files = IFileSystem::Get();
    const FString Directory = GetCrashDirectory();
    const FString PendingPath = Directory + PendingFileName;
    FString PendingText;
    if (!Files.LoadFileToString(PendingText, PendingPath))
    {
        return;
    }
    TArray<FString> Lines;
    PendingText.ParseIntoArrayLines(Lines, true);
    for (FString& Line : Lines)
    {
        Line = Line.TrimStartAndEnd();
    }
    Lines.RemoveAll([](const FString& Line) { return Line.IsEmpty(); });

    // Keep the five newest reports that are not pending.
    TArray<FString> Reports;
    Files.FindFiles(Reports, Directory, TEXT("Crash-*.txt"));
    // Pending reports are taken out first, so they neither get pruned nor count towards the five
    // that are kept.
    Reports.RemoveAll(
        [&Lines](const FString& Name)
        {
            return Name.Equals(PendingFileName, ESearchCase::IgnoreCase) ||
                   Lines.ContainsByPredicate([&Name](const FString& Line)
                                             { return Line.Equals(Name, ESearchCase::IgnoreCase); });
        });
    // The names start with year, month, day and time in fixed widths, so sorting by name puts the
    // oldest first. With seven reports, indexes 0 and 1 are deleted.
    Reports.Sort();
    for (int32 Index = 0; Index + 5 < Reports.Num(); ++Index)
    {
        Files.Delete(Directory + Reports[Index]);
    }

    TArray<FString> Remaining;
    for (const FString& Line : Lines)
    {
        if (!IsPlainReportName(Line))
        {
            UE_LOG(LogCrashReport, Warning,
                   TEXT("Dropped a pending crash report name that is not a report of the crash folder: %s"),
                   *Line.Left(200));
            continue;
        }
        FString Report;
        if (Files.LoadFileToString(Report, Directory + Line))
        {
            if (!Send(Report))
            {
                Remaining.Add(Line);
            }
        }
        else if (Files.FileExists(Directory + Line))
        {
            Remaining.Add(Line);
        }
    }
    if (Remaining.IsEmpty())
    {
        Files.Delete(PendingPath);
    }
    else if (Remaining.Num() < Lines.Num())
    {
        // The closing newline lets the next appended file name start on its own line. When nothing
        // was dropped, the list on disk is left as it is.
        Files.SaveStringToFile(FString::Join(Remaining, TEXT("\n")) + TEXT("\n"), PendingPath);
    }
}
