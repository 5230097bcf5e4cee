/*
 * Builds the world the token tests run in and feeds requests to the manager. SetUp possesses a
 * full-health player at the origin and gives the camera a separate actor as its view target, so
 * distance and view have fixed reference points. Queue writes a request straight into the
 * manager's queue and records its id in the enemy's component; Grant does the same and then lets
 * the manager hand out slots. SetUp has to succeed first, as these helpers go through Manager.
 */
#include "TokenTestSupport.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATokenTestEnemy, "/Script/ProductionTests")
{
    Class.Interface<ITokenInterface>();
    REFLECT_PROPERTY(Class, TokenComp, CPF_BlueprintVisible | CPF_InstancedReference);
}

IMPLEMENT_CLASS(ATokenTestPlayer, "/Script/ProductionTests") {}

ATokenTestEnemy::ATokenTestEnemy()
{
    TokenComp = CreateDefaultSubobject<UTokenComponent>(TEXT("TokenComponent"));
}

void TokenTestWorld::SetUp()
{
    ASSERT_TRUE(Game.IsReady());
    Manager = UTokenManagerSubsystem::Get(Game.World());
    ASSERT_NE(Manager, nullptr);
    Player = Game.World()->SpawnActor<ATokenTestPlayer>(FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    Player->HitPoint.SetMaxValue(100.0f);
    Player->SetHitPoint(100.0f);
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying); // hovers where it stands
    APlayerController* Controller = Game.World()->GetFirstPlayerController();
    ASSERT_NE(Controller, nullptr);
    Controller->Possess(Player);
    Controller->SetViewportSize(FIntPoint(1000, 500));
    AActor* Eye = Game.World()->SpawnActor<AActor>();
    USceneComponent* Root = NewObject<USceneComponent>(Eye);
    Eye->SetRootComponent(Root);
    Root->RegisterComponent();
    Controller->SetViewTarget(Eye);
    Game.TickFrames(1);
}

ATokenTestEnemy* TokenTestWorld::SpawnEnemy(const FVector& Location)
{
    ATokenTestEnemy* Enemy = Game.World()->SpawnActor<ATokenTestEnemy>(Location, FRotator::ZeroRotator);
    // ASSERT_NE needs a void function, so a failed spawn is reported here and comes back as null.
    EXPECT_NE(Enemy, nullptr);
    if (Enemy)
    {
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    }
    return Enemy;
}

double TokenTestWorld::Now() const
{
    return Game.World()->GetTimeSeconds();
}

FTokenQueueItem& TokenTestWorld::Queue(ATokenTestEnemy& Enemy, TFunction<void(FTokenQueueItem&)> SetUp)
{
    FTokenQueueItem Item;
    Item.RequestID = FGuid::NewGuid();
    Item.TokenName = FName(*Enemy.GetName());
    Item.TokenCooldown = Manager->GetCurrentTokenCooldown();
    Item.TokenTimeoutTime = float(Manager->GetCurrentTokenTimeoutTime());
    Item.TokenPriority = ETokenPriority::Lowest;
    Item.Requester = &Enemy;
    Item.RequestTime = float(Now());
    // The hook runs after the defaults, so a test can override them, and before the id is recorded
    // and the item is copied into the queue.
    if (SetUp)
    {
        SetUp(Item);
    }
    Token(Enemy).PendingRequest.RequestID = Item.RequestID;
    const int32 Index = Manager->TokensInQueue.Add(Item);
    // The reference points into the array and is good only until the queue next changes.
    return Manager->TokensInQueue[Index];
}

bool TokenTestWorld::Grant(ATokenTestEnemy& Enemy, TFunction<void(FTokenQueueItem&)> SetUp)
{
    Queue(Enemy, MoveTemp(SetUp));
    Manager->GrantQueuedTokens();
    // The manager serves the whole queue, so another waiting request may win the slot. An enemy
    // that already held a token gives true even if this request was not granted.
    return Token(Enemy).HasActiveToken();
}
