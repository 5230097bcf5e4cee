/*
 * A sphere that marks the time window in which the player can dodge an attack perfectly. BeginPlay
 * accepts only an owner of the player class and stores it in Player, without which OpenWindow does
 * nothing and CanPerfectDodge answers false. OpenWindow and CloseWindow switch the window flag and
 * the collision together, and CanPerfectDodge judges a hit from that flag, the window's direction
 * and the owner's movement.
 */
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
    // All channels first, then the one exception; the other order would erase the overlap.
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
    // WindowType keeps its last value, which CanPerfectDodge still reads while the window is
    // closed.
    bWindowOpen = false;
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
    if (bEnableDebug)
    {
        UE_LOG(LogPerfectDodge, Log, TEXT("%s: window closed"), *GetName());
    }
}

bool UPerfectDodgeCollisionComponent::CanPerfectDodge(const DamageProperty& Damage, uint8 DodgeStep,
                                                      bool bShadow, ESimpleDirection& OutWindowType,
                                                      bool& bOutDodgedIntoAttack) const
{
    bOutDodgedIntoAttack = false;
    const AActor* Owner = Player.Get();
    if (Damage.bIsUndodgeAttack || !Owner || DodgeStep != 1)
    {
        return false;
    }
    const AActor* Attacker = Damage.DamageOwner.Get();
    // Points from the attacker to the player. Without an attacker it is zero, so Dot is 0 and
    // Angle is 90.
    const FVector ToPlayer =
        Attacker ? (Owner->GetActorLocation() - Attacker->GetActorLocation()).GetSafeNormal(1.0e-8)
                 : FVector::ZeroVector;
    const FVector Velocity = Owner->GetVelocity().GetSafeNormal(1.0e-8);
    const double Dot = FVector::DotProduct(ToPlayer, Velocity);
    // 0 degrees is moving straight away from the attacker, 180 straight at it. Rounding can push
    // Dot slightly past 1, where Acos has no result, hence the clamp.
    const double Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Dot, -1.0, 1.0)));
    if (Angle > MaxPerfectDodgeAngle)
    {
        // Outside the angle only a forward window with bShadow goes on; inside it, a forward
        // window without bShadow is the one refused.
        if (WindowType != ESimpleDirection::Forward || !bShadow)
        {
            bOutDodgedIntoAttack = WindowType != ESimpleDirection::Forward && Dot < 0.0;
            return false;
        }
    }
    else if (WindowType == ESimpleDirection::Forward && !bShadow)
    {
        return false;
    }
    // Tested last, so bOutDodgedIntoAttack can be set above even when the window is closed.
    if (!bWindowOpen || Damage.bIsProjectileAttack || !Attacker)
    {
        return false;
    }
    // OutWindowType is written on success alone; a window without a direction reports Backward.
    OutWindowType = WindowType == ESimpleDirection::None ? ESimpleDirection::Backward : WindowType;
    return true;
}
