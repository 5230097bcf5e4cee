// ACharacterPoolActor: the level's pool of characters, one list per character class. Combat rooms
// and the arena pre-warm the classes they will need (spawned, constructed and switched off ahead
// of the fight), draw their enemies from it and never destroy them: a character that dies or is
// cleaned up switches itself off and becomes available again.
//
// Rules a caller must know:
// - A class is drawn from only after PrewarmPool added its key; the draws never add a key.
// - A draw takes the first eligible entry of the class's list (alive, poolable, IsPoolable,
//   construction finished) and grows the list when there is none.
// - A deferred draw of an idle member leaves it idle until FinishSpawnPoolCharacterDeferred:
//   finish each deferred draw before the next one.
// - Lists never shrink while the pool lives; a destroyed character leaves a dead entry. The pool
//   destroys every character it holds when it ends play.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Math/Transform.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;

// The characters the pool spawned for one class, in the order they were added.
struct PRODUCTION_API PoolObject
{
    DECLARE_STRUCT(PoolObject)
    TArray<TWeakObjectPtr<ACharacter>> Object;
};

class PRODUCTION_API ACharacterPoolActor : public AActor
{
    DECLARE_CLASS(ACharacterPoolActor, AActor)
public:
    ACharacterPoolActor();
    explicit ACharacterPoolActor(const FObjectInitializer& ObjectInitializer);

    // For content; the native draws do not consult it (a list grows without bound).
    int32 MaximumPool = 0;
    TMap<TSubclassOf<ACharacter>, ::PoolObject> PoolActors;

    // A character of the class, placed and switched on (handed out); none for a class that is not
    // a poolable character class or was never pre-warmed, or when a grown one cannot be spawned.
    ACharacter* SpawnPoolCharacter(TSubclassOf<ACharacter> RequestCharacter, FVector Location,
                                   FRotator Rotation);
    // A character of the class placed at Transform but still switched off; a grown one's
    // construction is not finished yet (bPendingPoolSpawn). None as above.
    virtual ACharacter* SpawnPoolCharacterDeferred(TSubclassOf<ACharacter> RequestCharacter,
                                                   const FTransform& Transform);
    // Finishes a deferred draw: construction (when pending) at Transform, then the hand-out. Nothing
    // for none, a character without the pool interface or one already in play.
    void FinishSpawnPoolCharacterDeferred(ACharacter* Character, const FTransform& Transform);
    // Makes the class's list hold Count characters (every entry counts, dead ones too), spawned
    // idle at the world origin; adds the class's key. Nothing for a count of 0 or less, a class
    // that is not a poolable character class, or without a world. A failed spawn is not retried.
    void PrewarmPool(TSubclassOf<ACharacter> Class, int32 Count);

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    // The class is a character class with the pool interface.
    static bool IsPoolableClass(UClass* Class);
    // The first entry of the class's list that may be handed out.
    ACharacter* FindEligible(UClass* Class) const;
    // A new character of the class, its construction deferred (always spawned, scale multiplied
    // with the root, no owner, no instigator, no automatic AI possession); none unless it is a game
    // character.
    ACharacter* SpawnMember(UClass* Class, const FTransform& Transform) const;
    // Construction finished at Transform, bPendingPoolSpawn held meanwhile; false when the
    // character did not survive it.
    static bool FinishPending(ACharacter& Character, const FTransform& Transform);
    // Hands a constructed character out: PrepareForPoolReuse, SetAIControlEnabled(true),
    // HandleBeginPool.
    static void HandOut(ACharacter& Character);
    void AddToList(ACharacter& Character);
};
