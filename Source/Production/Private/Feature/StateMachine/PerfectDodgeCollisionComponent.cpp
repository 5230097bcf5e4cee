#include "Feature/StateMachine/PerfectDodgeCollisionComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPerfectDodge, Log, All);

namespace
{
// The player sits above this folder: it is recognised by its class path.
constexpr const TCHAR* PlayerClassPath = TEXT("/Script/Production.CharacterPlayerBase");
} // namespace

IMPLEMENT_CLASS(UPerfectDodgeCollisionComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bEnableDebug, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsWindowOpen, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UPerfectDodgeCollisionComponent::UPerfectDodgeCollisionComponent()
{
    SetSphereRadius(DefaultRadius, false);
    SetUpClosedCollision();
}

UPerfectDodgeCollisionComponent::UPerfectDodgeCollisionComponent(const FObjectInitializer& ObjectInitializer)
    : UPerfectDodgeCollisionComponent()
{
    (void)ObjectInitializer;
}

void UPerfectDodgeCollisionComponent::SetUpClosedCollision()
{
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
    SetCollisionResponseToAllChannels(ECR_Ignore);
    SetCollisionResponseToChannel(ECC_GameTraceChannel4, ECR_Overlap);
}

void UPerfectDodgeCollisionComponent::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    const UClass* PlayerClass = UClass::FindByPath(PlayerClassPath);
    if (!Owner || !PlayerClass || !Owner->IsA(PlayerClass))
    {
        UE_LOG(LogPerfectDodge, Warning, TEXT("%s: its owner is not the player; the window stays closed"),
               *GetName());
        return;
    }
    Player = Owner;
    bWindowOpen = false;
    SetUpClosedCollision();
}

void UPerfectDodgeCollisionComponent::OpenWindow(ESimpleDirection Type)
{
    if (!Player.IsValid())
    {
        return;
    }
    WindowType = Type;
    bWindowOpen = true;
    SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    if (bEnableDebug)
    {
        UE_LOG(LogPerfectDodge, Log, TEXT("%s: window open (%s)"), *GetName(),
               *StaticEnum<ESimpleDirection>()->GetNameStringByValue(static_cast<int64>(Type)));
    }
}

void UPerfectDodgeCollisionComponent::CloseWindow()
{
    bWindowOpen = false;
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
    if (bEnableDebug)
    {
        UE_LOG(LogPerfectDodge, Log, TEXT("%s: window closed"), *GetName());
    }
}
