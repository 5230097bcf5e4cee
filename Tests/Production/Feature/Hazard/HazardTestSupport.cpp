/*
 * Builds the world and the actors that the hazard tests run on. The world's constructor registers
 * a map, starts the engine fixture on it, then spawns a shared pool and writes it into the level
 * script, so a test must check IsReady before it spawns anything. The target, prop and instigator
 * record what reaches them for tests to read back, while the shield passes on its Body. Random
 * draws go through one global generator, which FixRandom replaces and the destructor restores.
 */
#include "HazardTestSupport.h"

#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

IMPLEMENT_CLASS(AHazardTestTarget, "/Script/ProductionTests")
{
    Class.Interface<IDamageableInterface>();
    Class.Interface<IGenericTeamAgentInterface>();
    Class.Interface<IBombInterface>();
}
IMPLEMENT_CLASS(AHazardTestProp, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AHazardTestInstigator, "/Script/ProductionTests")
{
    Class.Interface<IAttackableInterface>();
}
IMPLEMENT_CLASS(AHazardTestShield, "/Script/ProductionTests")
{
    Class.Interface<IDamageRedirectorInterface>();
}

namespace
{
constexpr const TCHAR* HazardMap = TEXT("/Game/Maps/HazardTest_Pooled");

// Runs in the initialiser of Game, so the map is registered before the engine opens it by name.
// The level script has to be an ALevelScriptActorBase, or the cast in FHazardTestWorld's
// constructor fails and the world never becomes ready.
FEngineTestOptions HazardMapOptions()
{
    FMapDescription Map;
    Map.PackageName = HazardMap;
    Map.LevelScriptClass = ALevelScriptActorBase::StaticClass();
    FMapRegistry::Get().Register(Map);
    FEngineTestOptions Options;
    Options.Map = HazardMap;
    return Options;
}

// Creates a default subobject, so it belongs in constructors; AddSecondBox uses NewObject instead.
// Extents are half sizes: 20 gives a cube 40 across, and tests work out impact points from that.
UBoxComponent* MakeBox(AActor& Owner, const TCHAR* Name)
{
    UBoxComponent* Box = Owner.CreateDefaultSubobject<UBoxComponent>(FName(Name));
    Box->SetBoxExtent(FVector(20.0, 20.0, 20.0), false);
    Box->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")), false);
    return Box;
}
} // namespace

AHazardTestTarget::AHazardTestTarget()
{
    Box = MakeBox(*this, TEXT("Box"));
    SetRootComponent(Box);
}

void AHazardTestTarget::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                        const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    (void)HitResult;
    OutDamageResult = InDamageResult;
    LastDamage = Damage;
    ++Hits;
}

void AHazardTestTarget::OnEventBombDetected(AActor* Bomb)
{
    (void)Bomb;
    ++Warnings;
}

void AHazardTestTarget::AddSecondBox()
{
    UBoxComponent* Second = NewObject<UBoxComponent>(this, FName(TEXT("SecondBox")));
    Second->SetBoxExtent(FVector(20.0, 20.0, 20.0), false);
    Second->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")), false);
    Second->SetupAttachment(Box);
    // The first box spans -20 to 20 along Y and this one 10 to 50, so a search around the actor
    // can find two shapes of it.
    Second->SetRelativeLocation(FVector(0.0, 30.0, 0.0));
    Second->RegisterComponent();
}

AHazardTestProp::AHazardTestProp()
{
    Box = MakeBox(*this, TEXT("PropBox"));
    Box->SetupAttachment(GetRootComponent());
}

void AHazardTestProp::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                      const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    ++Hits;
    Super::OnReceiveDamage(HitResult, Damage, InDamageResult, OutDamageResult);
}

void AHazardTestInstigator::OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation)
{
    TraceHits.Add(HitResult);
    // Both arrays grow together, so equal indices describe the same hit as long as they are reset
    // together.
    ProjectileOwners.Add(Calculation.ProjectileDamageOwnerActor);
}

AHazardTestShield::AHazardTestShield()
{
    Box = MakeBox(*this, TEXT("ShieldBox"));
    SetRootComponent(Box);
}

FHazardTestWorld::FHazardTestWorld() : Game(HazardMapOptions())
{
    // On either early return PoolActor stays null, which keeps IsReady false.
    if (!Game.IsReady())
    {
        return;
    }
    auto* LevelScript = Cast<ALevelScriptActorBase>(Game.World()->GetLevelScriptActor());
    if (!LevelScript)
    {
        return;
    }
    // The pool reaches the level script through reflection, by property name, so renaming that
    // property breaks this at run time and not at compile time.
    PoolActor = Game.World()->SpawnActor<ALoadingSharedObjectPool>();
    PoolActor->PoolSpawnOptions.CollisionType = EPoolCollisionType::QueryAndPhysics;
    *LevelScript->GetClass()
         ->FindPropertyByName(TEXT("LoadingSharedObjectPool"))
         ->ContainerPtrToValuePtr<AActor*>(LevelScript) = PoolActor;
}

FHazardTestWorld::~FHazardTestWorld()
{
    // The generator set by FixRandom captures this world, so it mustn't outlive it.
    FMath::ResetRandomGenerator();
}

ACharacterPlayerBase* FHazardTestWorld::SpawnPlayer(const FVector& Location)
{
    auto* Player = World()->SpawnActor<ACharacterPlayerBase>(Location, FRotator::ZeroRotator);
    APlayerController* Controller = World()->GetFirstPlayerController();
    if (!Controller)
    {
        Controller = World()->SpawnActor<APlayerController>();
    }
    if (Player && Controller)
    {
        Controller->Possess(Player);
    }
    return Player;
}

AHazardTestTarget* FHazardTestWorld::SpawnTarget(const FVector& Location)
{
    return World()->SpawnActor<AHazardTestTarget>(Location, FRotator::ZeroRotator);
}

void FHazardTestWorld::FixRandom(std::vector<float> Values)
{
    RandomValues = std::move(Values);
    NextRandom = 0;
    FMath::SetRandomGenerator(
        [this]
        {
            // Draws are handed back on an integer scale of 0 to 32767: 0.5 becomes 16384, and the
            // fallback 0.75 becomes 24575.
            const float Value = NextRandom < RandomValues.size() ? RandomValues[NextRandom++] : 0.75f;
            return int32(FMath::RoundToInt(Value * 32767.0f));
        });
}

void FHazardTestWorld::TickFrames(int32 Frames, double Step)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        Game.Tick(Step);
    }
}
