#include "Feature/Skill/SkillManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillManagerSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnInstantSkillChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnIgniteSkillEquipChanged, CPF_BlueprintAssignable);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

USkillManagerSubsystem* USkillManagerSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<USkillManagerSubsystem>(World);
}

bool USkillManagerSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableSkillManager);
}
