#include "Misc/Paths.h"

#include "Misc/FileSystem.h"

#include <filesystem>
#include <mutex>

namespace
{
std::mutex PathsMutex;
FString RootDir;  // empty: the working directory
FString SavedDir; // empty: <Root>Saved/

FString WithTrailingSlash(FString Path)
{
    FPaths::NormalizeFilename(Path);
    if (!Path.IsEmpty() && !Path.EndsWith("/"))
    {
        Path += '/';
    }
    return Path;
}

FString WorkingDirectory()
{
    std::error_code Error;
    const std::filesystem::path Current = std::filesystem::current_path(Error);
    return Error ? FString("./") : WithTrailingSlash(FString(Current.string()));
}

// Index of the last '/' or '\', INDEX_NONE when there is none.
int32 LastSeparator(const FString& Path)
{
    for (int32 Index = Path.Len() - 1; Index >= 0; --Index)
    {
        if (Path[Index] == '/' || Path[Index] == '\\')
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

// Index of the dot that starts the extension of the last part, INDEX_NONE when there is none.
int32 ExtensionDot(const FString& Path)
{
    int32 Dot = INDEX_NONE;
    if (!Path.FindLastChar('.', Dot) || Dot < LastSeparator(Path))
    {
        return INDEX_NONE;
    }
    return Dot;
}

bool HasDriveLetter(const FString& Path)
{
    return Path.Len() >= 2 && FChar::IsAlpha(Path[0]) && Path[1] == ':';
}

// Appends the extension, with or without its dot, to a path that has none; an empty one adds
// nothing.
void AppendExtension(FString& Path, const FString& Extension)
{
    if (Extension.IsEmpty())
    {
        return;
    }
    if (!Extension.StartsWith("."))
    {
        Path += '.';
    }
    Path += Extension;
}

TArray<FString> SplitParts(const FString& Path)
{
    TArray<FString> Parts;
    Path.ParseIntoArray(Parts, "/", true);
    return Parts;
}
} // namespace

void FPaths::SetRoot(const FString& InProjectDir)
{
    std::lock_guard Lock(PathsMutex);
    RootDir = WithTrailingSlash(InProjectDir);
}

void FPaths::SetSavedDir(const FString& InSavedDir)
{
    std::lock_guard Lock(PathsMutex);
    SavedDir = WithTrailingSlash(InSavedDir);
}

FString FPaths::ProjectDir()
{
    {
        std::lock_guard Lock(PathsMutex);
        if (!RootDir.IsEmpty())
        {
            return RootDir;
        }
    }
    return WorkingDirectory();
}

FString FPaths::ProjectConfigDir()
{
    return ProjectDir() + "Config/";
}

FString FPaths::ProjectContentDir()
{
    return ProjectDir() + "Content/";
}

FString FPaths::ProjectPluginsDir()
{
    return ProjectDir() + "Plugins/";
}

FString FPaths::EngineDir()
{
    return ProjectDir() + "Engine/";
}

FString FPaths::EngineConfigDir()
{
    return EngineDir() + "Config/";
}

FString FPaths::ProjectSavedDir()
{
    {
        std::lock_guard Lock(PathsMutex);
        if (!SavedDir.IsEmpty())
        {
            return SavedDir;
        }
    }
    return ProjectDir() + "Saved/";
}

FString FPaths::ProjectLogDir()
{
    return ProjectSavedDir() + "Logs/";
}

FString FPaths::GeneratedConfigDir()
{
    return ProjectSavedDir() + "Config/";
}

FString FPaths::SaveGamesDir()
{
    return ProjectSavedDir() + "SaveGames/";
}

void FPaths::AppendPart(FString& Result, const FString& Part)
{
    if (Part.IsEmpty())
    {
        return;
    }
    if (Result.IsEmpty())
    {
        Result = Part;
        return;
    }
    const bool bResultSlash = Result.EndsWith("/") || Result.EndsWith("\\");
    const bool bPartSlash = Part.StartsWith("/") || Part.StartsWith("\\");
    if (bResultSlash && bPartSlash)
    {
        Result += Part.RightChop(1);
    }
    else if (bResultSlash || bPartSlash)
    {
        Result += Part;
    }
    else
    {
        Result += '/';
        Result += Part;
    }
}

FString FPaths::GetCleanFilename(const FString& Path)
{
    return Path.RightChop(LastSeparator(Path) + 1);
}

FString FPaths::GetBaseFilename(const FString& Path, bool bRemovePath)
{
    const FString Work = bRemovePath ? GetCleanFilename(Path) : Path;
    const int32 Dot = ExtensionDot(Work);
    return Dot == INDEX_NONE ? Work : Work.Left(Dot);
}

FString FPaths::GetExtension(const FString& Path, bool bIncludeDot)
{
    const int32 Dot = ExtensionDot(Path);
    if (Dot == INDEX_NONE)
    {
        return FString();
    }
    return Path.RightChop(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::GetPath(const FString& Path)
{
    const int32 Separator = LastSeparator(Path);
    return Separator == INDEX_NONE ? FString() : Path.Left(Separator);
}

FString FPaths::GetPathLeaf(const FString& Path)
{
    FString Work = Path;
    while (Work.Len() > 1 && (Work.EndsWith("/") || Work.EndsWith("\\")))
    {
        Work.LeftChopInline(1);
    }
    return GetCleanFilename(Work);
}

void FPaths::Split(const FString& Path, FString& OutPath, FString& OutName, FString& OutExtension)
{
    OutPath = GetPath(Path);
    OutName = GetBaseFilename(Path);
    OutExtension = GetExtension(Path);
}

FString FPaths::ChangeExtension(const FString& Path, const FString& NewExtension)
{
    const int32 Dot = ExtensionDot(Path);
    if (Dot == INDEX_NONE)
    {
        return Path;
    }
    FString Result = Path.Left(Dot);
    AppendExtension(Result, NewExtension);
    return Result;
}

FString FPaths::SetExtension(const FString& Path, const FString& NewExtension)
{
    const int32 Dot = ExtensionDot(Path);
    FString Result = Dot == INDEX_NONE ? Path : Path.Left(Dot);
    AppendExtension(Result, NewExtension);
    return Result;
}

void FPaths::NormalizeFilename(FString& Path)
{
    Path.ReplaceInline("\\", "/", ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& Path)
{
    NormalizeFilename(Path);
    const bool bIsRoot = Path.Equals("/") || (HasDriveLetter(Path) && Path.Len() == 3);
    if (Path.EndsWith("/") && !bIsRoot)
    {
        Path.LeftChopInline(1);
    }
}

bool FPaths::CollapseRelativeDirectories(FString& Path)
{
    FString Work = Path;
    NormalizeFilename(Work);
    const bool bLeadingSlash = Work.StartsWith("/");
    const bool bTrailingSlash = Work.Len() > 1 && Work.EndsWith("/");
    TArray<FString> Kept;
    for (const FString& Part : SplitParts(Work))
    {
        if (Part.Equals("."))
        {
            continue;
        }
        if (!Part.Equals(".."))
        {
            Kept.Add(Part);
            continue;
        }
        if (Kept.Num() == 0 || (Kept.Num() == 1 && HasDriveLetter(Kept[0]) && Kept[0].Len() == 2))
        {
            return false;
        }
        Kept.Pop();
    }
    FString Result = bLeadingSlash ? FString("/") : FString();
    Result += FString::Join(Kept, "/");
    if (bTrailingSlash && Kept.Num() > 0)
    {
        Result += '/';
    }
    Path = Result;
    return true;
}

FString FPaths::RemoveDuplicateSlashes(const FString& Path)
{
    FString Result;
    Result.Reserve(Path.Len());
    for (const char Character : Path)
    {
        if (Character == '/' && Result.EndsWith("/"))
        {
            continue;
        }
        Result.AppendChar(Character);
    }
    return Result;
}

bool FPaths::IsRelative(const FString& Path)
{
    return !(Path.StartsWith("/") || Path.StartsWith("\\") || HasDriveLetter(Path));
}

FString FPaths::ConvertRelativePathToFull(const FString& Path)
{
    return ConvertRelativePathToFull(WorkingDirectory(), Path);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& Path)
{
    FString Full = IsRelative(Path) ? Combine(BasePath, Path) : Path;
    NormalizeFilename(Full);
    Full = RemoveDuplicateSlashes(Full);
    CollapseRelativeDirectories(Full);
    return Full;
}

bool FPaths::MakePathRelativeTo(FString& Path, const FString& RelativeTo)
{
    FString Target = Path;
    FString Base = RelativeTo;
    NormalizeFilename(Target);
    NormalizeFilename(Base);
    if (IsRelative(Target) != IsRelative(Base) || !CollapseRelativeDirectories(Target) ||
        !CollapseRelativeDirectories(Base))
    {
        return false;
    }
    const TArray<FString> TargetParts = SplitParts(Target);
    const TArray<FString> BaseParts = SplitParts(Base);
    int32 Common = 0;
    while (Common < TargetParts.Num() && Common < BaseParts.Num() &&
           TargetParts[Common].Equals(BaseParts[Common]))
    {
        ++Common;
    }
    if (Common == 0 && !IsRelative(Target) && HasDriveLetter(Target))
    {
        return false; // different drives
    }
    TArray<FString> Parts;
    for (int32 Index = Common; Index < BaseParts.Num(); ++Index)
    {
        Parts.Add(FString(".."));
    }
    for (int32 Index = Common; Index < TargetParts.Num(); ++Index)
    {
        Parts.Add(TargetParts[Index]);
    }
    FString Result = FString::Join(Parts, "/");
    if (Target.Len() > 1 && Target.EndsWith("/") && !Result.IsEmpty())
    {
        Result += '/';
    }
    Path = Result;
    return true;
}

bool FPaths::IsValidFileName(const FString& Name, FString* OutReason)
{
    const auto Fail = [OutReason](const char* Reason)
    {
        if (OutReason)
        {
            *OutReason = Reason;
        }
        return false;
    };
    if (Name.IsEmpty())
    {
        return Fail("the name is empty");
    }
    if (Name.Len() > 255)
    {
        return Fail("the name is longer than 255 bytes");
    }
    if (Name.Equals(".") || Name.Equals(".."))
    {
        return Fail("the name is a relative folder");
    }
    const std::string_view Text = Name.View();
    for (SIZE_T Index = 0; Index < Text.size(); ++Index)
    {
        const char Character = Text[Index];
        const auto Code = static_cast<unsigned char>(Character);
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F (UTF-8 C2 80 to C2 9F).
        const bool bC1 = Code == 0xC2 && Index + 1 < Text.size() &&
                         static_cast<unsigned char>(Text[Index + 1]) >= 0x80 &&
                         static_cast<unsigned char>(Text[Index + 1]) <= 0x9F;
        if (Code < 0x20 || Code == 0x7F || bC1)
        {
            return Fail("the name holds a control character");
        }
        if (FString("/\\:*?\"<>|").Contains(std::string_view(&Character, 1), ESearchCase::CaseSensitive))
        {
            return Fail("the name holds a character not allowed in file names");
        }
    }
    if (Name.EndsWith(" ") || Name.EndsWith("."))
    {
        return Fail("the name ends in a space or a dot");
    }
    return true;
}

bool FPaths::FileExists(const FString& Path)
{
    return IFileSystem::Get().FileExists(Path);
}

bool FPaths::DirectoryExists(const FString& Path)
{
    return IFileSystem::Get().DirectoryExists(Path);
}
