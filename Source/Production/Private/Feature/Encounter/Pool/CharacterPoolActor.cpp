/*
 * Keeps characters in lists by class, hands out idle ones and spawns a new one when none is idle.
 * PrewarmPool creates the list for a class, and both spawn calls return null for a class without
 * one, so prewarming has to come first. SpawnPoolCharacter does the whole hand-out at once, while
 * the deferred pair lets the caller set the character up between the two calls. The
 * bPendingPoolSpawn flag marks a member whose spawning is unfinished, so the idle search passes
 * over it. Lists hold weak pointers, and EndPlay destroys whatever is still alive.
 */
#include "Feature/Encounter/Pool/CharacterPoolActor.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterPoolableInterface.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCharacterPool, Log, All);

IMPLEMENT_STRUCT(PoolObject, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Object, CPF_BlueprintVisible | CPF_Transient);
}

IMPLEMENT_CLASS(ACharacterPoolActor, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, MaximumPool, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PoolActors, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, SpawnPoolCharacter, {"RequestCharacter", "Location", "Rotation"}, Callable);
    REFLECT_FUNCTION(Class, SpawnPoolCharacterDeferred, {"RequestCharacter", "Transform"}, Callable);
    REFLECT_FUNCTION(Class, FinishSpawnPoolCharacterDeferred, {"Character", "Transform"}, Callable);
}

ACharacterPoolActor::ACharacterPoolActor() : ACharacterPoolActor(FObjectInitializer::Get()) {}

ACharacterPoolActor::ACharacterPoolActor(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

// A null class gives false, so callers can pass an unset class straight in.
bool ACharacterPoolActor::IsPoolableClass(UClass* Class)
{
    return Class && Class->IsChildOf(ACharacter::StaticClass()) &&
           Class->ImplementsInterface(UCharacterPoolableInterface::StaticClass());
}

ACharacter* ACharacterPoolActor::FindEligible(UClass* Class) const
{
    const ::PoolObject* List = PoolActors.Find(Class);
    if (!List)
    {
        return nullptr;
    }
    // Entries of destroyed characters stay in the list; their weak pointer yields null, the cast
    // then yields null, and the loop moves on.
    for (const TWeakObjectPtr<ACharacter>& Entry : List->Object)
    {
        ACharacter* Character = Entry.Get();
        const ICharacterPoolableInterface* Poolable = Cast<ICharacterPoolableInterface>(Character);
        // The pending flag is tested first, so IsPoolable is not asked of a character whose
        // spawning has not finished.
        if (Poolable && !Poolable->bPendingPoolSpawn &&
            ICharacterPoolableInterface::Execute_IsPoolable(Character))
        {
            return Character;
        }
    }
    return nullptr;
}

// Leaves the new actor unfinished so its settings can still change before play begins on it; the
// caller must complete it through FinishPending. The result is null without a world, on a failed
// spawn, or when the actor is not an ACharacterBase.
ACharacter* ACharacterPoolActor::SpawnMember(UClass* Class, const FTransform& Transform) const
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    // AlwaysSpawn ignores overlaps, which matters when prewarming puts several characters at the
    // same identity transform.
    AActor* Spawned = World->SpawnActorDeferred<AActor>(Class, Transform, nullptr, nullptr,
                                                        ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
                                                        ESpawnActorScaleMethod::MultiplyWithRoot);
    ACharacterBase* Character = Cast<ACharacterBase>(Spawned);
    if (!Character)
    {
        if (Spawned)
        {
            UE_LOG(LogCharacterPool, Warning, TEXT("%s: %s is not a game character; it is not pooled"),
                   *GetName(), *Class->GetName());
            // The rejected actor already exists in the world, so it is destroyed here rather than
            // left behind half spawned.
            Spawned->Destroy();
        }
        return nullptr;
    }
    // A pooled character gets its controller from the pool's hand-out, never from the engine.
    Character->AutoPossessAI = EAutoPossessAI::Disabled;
    return Character;
}

// Returns false when the character did not survive its own spawning, in which case the caller must
// not use or list it.
bool ACharacterPoolActor::FinishPending(ACharacter& Character, const FTransform& Transform)
{
    ICharacterPoolableInterface* Poolable = Cast<ICharacterPoolableInterface>(&Character);
    // Finishing the spawn can run gameplay code such as BeginPlay, so the flag stays up until that
    // has returned.
    Poolable->bPendingPoolSpawn = true;
    Character.FinishSpawning(Transform);
    Poolable->bPendingPoolSpawn = false;
    return IsValid(&Character) && !Character.IsActorBeingDestroyed();
}

// Order matters to the poolable: state is reset first, then AI control is switched on, and only
// then is it told that its pooled life begins.
void ACharacterPoolActor::HandOut(ACharacter& Character)
{
    ICharacterPoolableInterface* Poolable = Cast<ICharacterPoolableInterface>(&Character);
    Poolable->PrepareForPoolReuse();
    Poolable->SetAIControlEnabled(true);
    Poolable->HandleBeginPool();
}

void ACharacterPoolActor::AddToList(ACharacter& Character)
{
    PoolActors.FindOrAdd(Character.GetClass()).Object.Add(&Character);
}

ACharacter* ACharacterPoolActor::SpawnPoolCharacter(TSubclassOf<ACharacter> RequestCharacter,
                                                    FVector Location, FRotator Rotation)
{
    if (!IsPoolableClass(RequestCharacter) || !PoolActors.Contains(RequestCharacter))
    {
        return nullptr;
    }
    if (ACharacter* Idle = FindEligible(RequestCharacter))
    {
        // Moved without a sweep, so nothing in between blocks it, and before HandOut, so the begin
        // handler already sees the new location.
        Idle->SetActorLocationAndRotation(Location, Rotation, false, nullptr, ETeleportType::None);
        HandOut(*Idle);
        return Idle;
    }
    const FTransform Transform(Rotation, Location, FVector::OneVector);
    ACharacter* Grown = SpawnMember(RequestCharacter, Transform);
    if (!Grown || !FinishPending(*Grown, Transform))
    {
        return nullptr;
    }
    // Same sequence as HandOut, with controller creation fitted in before HandleBeginPool.
    // SpawnMember turned automatic possession off, so a grown character has to be given its
    // controller here.
    ICharacterPoolableInterface* Poolable = Cast<ICharacterPoolableInterface>(Grown);
    Poolable->PrepareForPoolReuse();
    Poolable->SetAIControlEnabled(true);
    if (!Grown->GetController() && Grown->AIControllerClass)
    {
        Grown->SpawnDefaultController();
    }
    Poolable->HandleBeginPool();
    // Listed last, so a character that failed to finish spawning never enters the list.
    AddToList(*Grown);
    return Grown;
}

// First half of the deferred hand-out. An idle member is only moved, whereas a grown one comes
// back with its spawning unfinished; both need FinishSpawnPoolCharacterDeferred to be handed out.
ACharacter* ACharacterPoolActor::SpawnPoolCharacterDeferred(TSubclassOf<ACharacter> RequestCharacter,
                                                            const FTransform& Transform)
{
    if (!PoolActors.Contains(RequestCharacter))
    {
        return nullptr;
    }
    if (ACharacter* Idle = FindEligible(RequestCharacter))
    {
        Idle->SetActorTransform(Transform, false, nullptr, ETeleportType::None);
        return Idle;
    }
    ACharacter* Grown = SpawnMember(RequestCharacter, Transform);
    if (!Grown)
    {
        return nullptr;
    }
    // Raised before listing, so FindEligible cannot offer this member to another request until its
    // spawn is finished.
    Cast<ICharacterPoolableInterface>(Grown)->bPendingPoolSpawn = true;
    AddToList(*Grown);
    return Grown;
}

void ACharacterPoolActor::FinishSpawnPoolCharacterDeferred(ACharacter* Character, const FTransform& Transform)
{
    ICharacterPoolableInterface* Poolable = Cast<ICharacterPoolableInterface>(Character);
    if (!Poolable || !ICharacterPoolableInterface::Execute_IsPoolable(Character))
    {
        return;
    }
    // The flag tells the two cases apart: a grown character still needs its spawn finished with
    // Transform, while a reused one was placed by the first call and ignores Transform here.
    if (Poolable->bPendingPoolSpawn && !FinishPending(*Character, Transform))
    {
        return;
    }
    HandOut(*Character);
}

void ACharacterPoolActor::PrewarmPool(TSubclassOf<ACharacter> Class, int32 Count)
{
    if (!IsPoolableClass(Class) || Count <= 0 || !GetWorld())
    {
        return;
    }
    int32 ToSpawn = Count;
    if (const ::PoolObject* List = PoolActors.Find(Class))
    {
        // Count is a target size, not an amount to add: with 3 entries, a Count of 5 spawns 2, and
        // a Count of 2 gives -1, clamped to 0.
        ToSpawn = FMath::Max(Count - List->Object.Num(), 0);
    }
    else
    {
        // The empty list is added before spawning, so the class counts as pooled even if every
        // spawn below fails.
        PoolActors.Add(Class, ::PoolObject());
    }
    for (int32 Index = 0; Index < ToSpawn; ++Index)
    {
        ACharacter* Character = SpawnMember(Class, FTransform::Identity);
        if (!Character || !FinishPending(*Character, FTransform::Identity))
        {
            continue;
        }
        // Prewarmed members wait with AI control off; a later hand-out switches it on.
        Cast<ICharacterPoolableInterface>(Character)->SetAIControlEnabled(false);
        AddToList(*Character);
    }
}

void ACharacterPoolActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    for (const auto& Pair : PoolActors)
    {
        for (const TWeakObjectPtr<ACharacter>& Entry : Pair.Value.Object)
        {
            if (ACharacter* Character = Entry.Get())
            {
                Character->Destroy();
            }
        }
    }
    // Emptying the map also removes its keys, so later spawn requests return null.
    PoolActors.Reset();
    Super::EndPlay(EndPlayReason);
}
