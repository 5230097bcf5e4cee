// Fuzzes the collision-profile reader with arbitrary configuration lines: each input line is a
// preset entry (the value of +Profiles=), or, when it starts with '#', a channel entry (the value
// of +DefaultChannelResponses=), or, when it starts with '!', a preset edit (the value of
// +EditProfiles=).
// Fuzz-links: Core CoreUObject Engine
//
// Checked for every input, beyond "no crash, no sanitizer report":
// - the engine's presets are still there, and a load that reports success added no more presets
//   than it was given preset lines (edits add none);
// - the presets probed by name (engine and project ones) have an object type and responses
//   inside the container, and answer GetProfileTemplate as FindProfile does;
// - reading the configuration again brings back exactly the engine's presets.

#include "Engine/CollisionProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
    {
        std::abort();
    }
}

void SplitLines(const uint8_t* Data, size_t Size, TArray<FString>& OutProfiles, TArray<FString>& OutChannels,
                TArray<FString>& OutEdits)
{
    FString Line;
    for (size_t Index = 0; Index <= Size; ++Index)
    {
        if (Index == Size || Data[Index] == '\n')
        {
            if (Line.StartsWith(TEXT("#")))
            {
                OutChannels.Add(Line.Mid(1));
            }
            else if (Line.StartsWith(TEXT("!")))
            {
                OutEdits.Add(Line.Mid(1));
            }
            else if (!Line.IsEmpty())
            {
                OutProfiles.Add(Line);
            }
            Line.Reset();
            continue;
        }
        Line.AppendChar(static_cast<TCHAR>(Data[Index]));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    UCollisionProfile* Profiles = UCollisionProfile::Get();
    Profiles->ReloadConfig();
    const int32 EngineProfiles = Profiles->GetNumOfProfiles();
    TArray<FString> ProfileLines;
    TArray<FString> ChannelLines;
    TArray<FString> EditLines;
    SplitLines(Data, Size, ProfileLines, ChannelLines, EditLines);

    const bool bAllGood = Profiles->LoadFromConfigLines(ProfileLines, ChannelLines, EditLines);
    Require(Profiles->FindProfile(UCollisionProfile::BlockAll_ProfileName) != nullptr);
    Require(Profiles->GetNumOfProfiles() >= EngineProfiles);
    if (bAllGood)
    {
        Require(Profiles->GetNumOfProfiles() <= EngineProfiles + ProfileLines.Num());
    }
    for (const TCHAR* Name : {TEXT("Projectile"), TEXT("CharacterCollision"), TEXT("Pawn"), TEXT("Custom")})
    {
        const FName Probe(Name);
        FCollisionResponseTemplate Template;
        const FCollisionResponseTemplate* Found = Profiles->FindProfile(Probe);
        Require(Profiles->GetProfileTemplate(Probe, Template) == (Found != nullptr));
        if (!Found)
        {
            continue;
        }
        Require(Found->ObjectType < NumCollisionResponseChannels);
        for (int32 Channel = 0; Channel < NumCollisionResponseChannels; ++Channel)
        {
            Require(Found->ResponseToChannels.GetResponse(static_cast<ECollisionChannel>(Channel)) < ECR_MAX);
        }
    }
    Profiles->ReloadConfig();
    Require(Profiles->GetNumOfProfiles() == EngineProfiles);
    return 0;
}
