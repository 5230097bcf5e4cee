#include "Feature/GameCore/GameLibrarySystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/TaggedEventInterface.h"
#include "GameFramework/Actor.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameLibrarySystem, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, GetProjectVersion, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsStandalone, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByLanguage, {"Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByVoiceLanguage, {"Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, ExecuteTaggedEvents, {"TargetActor", "Events"}, FUNC_BlueprintCallable);
}

namespace
{
// Culture codes in the order of the language enumerations (English to PortugueseBrazil).
constexpr const TCHAR* SubtitleCultureCodes[] = {TEXT("en"), TEXT("th"),   TEXT("zh"), TEXT("fr"),
                                                 TEXT("es"), TEXT("ru"),   TEXT("it"), TEXT("de"),
                                                 TEXT("ja"), TEXT("pt-BR")};
// Voices are recorded in English, Thai and Chinese only.
constexpr int32 NumVoiceCultures = 3;
} // namespace

FString UGameLibrarySystem::GetProjectVersion()
{
    FString Version;
    if (!GConfig || !GConfig->GetString(ProjectSettingsSection, ProjectVersionKey, Version, GGameIni))
    {
        return FString();
    }
    return Version;
}

bool UGameLibrarySystem::IsStandalone()
{
    const UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    return World && World->IsGameWorld() && !World->IsPlayInEditor();
}

FString UGameLibrarySystem::GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= static_cast<int32>(ESubtitleLanguageSelector::Max))
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

FString UGameLibrarySystem::GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= NumVoiceCultures)
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

void UGameLibrarySystem::RefreshEffectComponentsInWorld(const UObject* WorldContextObject)
{
    if (!GEngine || !WorldContextObject)
    {
        return;
    }
    const UWorld* World =
        GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull);
    if (!World)
    {
        return;
    }
    // The engine layer has no effect components yet: with none in the world there is nothing to
    // restart.
}

void UGameLibrarySystem::ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events)
{
    if (!TargetActor || !TargetActor->Implements<UTaggedEventInterface>())
    {
        return;
    }
    for (const TaggedEvent& Event : Events)
    {
        ITaggedEventInterface::Execute_ExecuteTaggedEvent(TargetActor, Event);
    }
}
