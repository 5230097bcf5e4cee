#include "Feature/HitModel/AttackTraceComponent.h"

#include "Engine/HitResult.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackTraceComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WeaponName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CollisionChannel, CPF_Edit | CPF_BlueprintVisible);
}

UAttackTraceComponent::UAttackTraceComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UAttackTraceComponent::BeginPlay()
{
    Super::BeginPlay();
    SetComponentTickEnabled(false);
}

void UAttackTraceComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    OpenWindows.Reset();
    Super::EndPlay(EndPlayReason);
}

void UAttackTraceComponent::OpenAttackWindow(int32 WindowId, const DamageCalculation& Calculation,
                                             const FGameplayTagContainer& ShapeTags)
{
    CloseAttackWindow(WindowId);
    TSharedPtr<AttackWindow> Window = MakeShared<AttackWindow>();
    Window->WindowId = WindowId;
    Window->Calculation = Calculation;
    Window->HitActors.Add(TWeakObjectPtr<AActor>(GetOwner()));
    OpenWindows.Add(Window);
    OnAttackWindowOpened(*Window, ShapeTags);
    SetComponentTickEnabled(true);
}

bool UAttackTraceComponent::CloseAttackWindow(int32 WindowId)
{
    for (int32 Index = 0; Index < OpenWindows.Num(); ++Index)
    {
        if (OpenWindows[Index]->WindowId != WindowId)
        {
            continue;
        }
        TSharedPtr<AttackWindow> Window = OpenWindows[Index];
        OpenWindows.RemoveAt(Index);
        Window->bIsActive = false;
        OnAttackWindowClosed(*Window);
        if (OpenWindows.IsEmpty())
        {
            SetComponentTickEnabled(false);
        }
        return Window->bHasHit;
    }
    return false;
}

void UAttackTraceComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                          FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The owner may close windows while one is processed: work on a copy and skip closed ones.
    const TArray<TSharedPtr<AttackWindow>> Windows = OpenWindows;
    for (const TSharedPtr<AttackWindow>& Window : Windows)
    {
        if (Window->bIsActive)
        {
            TraceAttackWindow(*Window, DeltaTime);
        }
    }
}

void UAttackTraceComponent::OnAttackWindowOpened(AttackWindow& Window, const FGameplayTagContainer& ShapeTags)
{
    (void)Window;
    (void)ShapeTags;
}

void UAttackTraceComponent::OnAttackWindowClosed(AttackWindow& Window)
{
    (void)Window;
}

void UAttackTraceComponent::TraceAttackWindow(AttackWindow& Window, float DeltaTime)
{
    (void)Window;
    (void)DeltaTime;
}

void UAttackTraceComponent::ProcessHits(AttackWindow& Window, const TArray<FHitResult>& Hits)
{
    for (const FHitResult& Hit : Hits)
    {
        AActor* Victim = IDamageRedirectorInterface::ResolveDamageTarget(Hit.GetActor());
        if (!Victim || Window.HitActors.Contains(TWeakObjectPtr<AActor>(Victim)) ||
            !Victim->GetClass()->ImplementsInterface(UDamageableInterface::StaticClass()))
        {
            continue;
        }
        Window.bHasHit = true;
        Window.HitActors.Add(TWeakObjectPtr<AActor>(Victim));
        if (IAttackableInterface* Owner = Cast<IAttackableInterface>(GetOwner()))
        {
            Owner->OnAttackTraceHit(Hit, Window.Calculation);
        }
        if (!Window.bIsActive)
        {
            return;
        }
    }
}
