/*
 * Checks how a character's pool resolver turns a gameplay tag into a shared object pool. The
 * fixture starts the game's level, hands the level script a pool actor and spawns two characters,
 * one of them with a pool component of its own. A lookup goes from the tag through the character's
 * own map to a module class, which then finds the pool; a gap at any of these steps gives null.
 * The last test swaps in the plain engine fixture to cover a level script of another kind.
 */
#include "Feature/Character/Component/PoolResolverComponent.h"

#include "../../Level/LevelTestSupport.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A character of the game's level test map, with its own pool when asked, and the level's pool.
class PoolResolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        LevelPool = Game.World()->SpawnActor<ALoadingSharedObjectPool>();
        // The level lookup follows this pointer, so spawning the pool actor is not enough by
        // itself.
        Game.LevelScript()->LoadingSharedObjectPool = LevelPool;
        WithOwnPool = Game.World()->SpawnActor<ACharacterBase>();
        // The character is passed as outer, which makes it the owner of the new component. The
        // other character gets no such component and stands for the case without a pool.
        OwnPool = NewObject<USharedObjectPool>(WithOwnPool);
        OwnPool->RegisterComponent();
        Without = Game.World()->SpawnActor<ACharacterBase>();
        ASSERT_NE(WithOwnPool->PoolResolverComponent, nullptr);
    }

    FLevelTestGame Game;
    ALoadingSharedObjectPool* LevelPool = nullptr;
    ACharacterBase* WithOwnPool = nullptr;
    USharedObjectPool* OwnPool = nullptr;
    ACharacterBase* Without = nullptr;
};
} // namespace

TEST_F(PoolResolverTest, DefaultsResolveTheCharactersOwnPoolAndTheLevels)
{
    // A tag of the game that names no pool.
    const FGameplayTag Missing = TAG_HitStop;
    struct FCase
    {
        const TCHAR* Name;
        const ACharacterBase* Character;
        FGameplayTag Tag;
        const USharedObjectPool* Expected;
    };
    // The two character rows differ only in who owns a pool; the two level rows expect the same
    // pool whoever asks.
    const FCase Cases[] = {
        {TEXT("own pool"), WithOwnPool, TAG_Pool_Character, OwnPool},
        {TEXT("level pool"), WithOwnPool, TAG_Pool_Global, LevelPool->GetSharedObjectPoolComponent()},
        {TEXT("no own pool"), Without, TAG_Pool_Character, nullptr},
        {TEXT("level pool without own"), Without, TAG_Pool_Global, LevelPool->GetSharedObjectPoolComponent()},
        {TEXT("tag without an entry"), WithOwnPool, Missing, nullptr},
        {TEXT("no tag"), WithOwnPool, FGameplayTag(), nullptr},
    };
    for (const FCase& Case : Cases)
    {
        // Both ways in are held to the same answer: the member on the component and the static
        // function that takes an actor.
        EXPECT_EQ(Case.Character->PoolResolverComponent->GetSharedObjectPool(Case.Tag), Case.Expected) << Case.Name;
        EXPECT_EQ(UPoolResolverComponent::GetSharedObjectPool(Case.Tag, Case.Character), Case.Expected)
            << Case.Name;
    }
    // Without this check the level rows above would also pass if both sides were null.
    ASSERT_NE(LevelPool->GetSharedObjectPoolComponent(), nullptr);
    EXPECT_EQ(LevelPool->GetSharedObjectPoolComponent()->GetName(), TEXT("Shared Object Pool Component"));
    EXPECT_EQ(UPoolResolverComponent::GetSharedObjectPool(TAG_Pool_Global, nullptr), nullptr);
    // An actor without a resolver has no pool under any tag.
    EXPECT_EQ(UPoolResolverComponent::GetSharedObjectPool(TAG_Pool_Global, Game.World()->SpawnActor<AActor>()),
              nullptr);
}

TEST_F(PoolResolverTest, AnEntryMayBeRemappedOrLeftWithoutAModule)
{
    // A reference to the component's own map, so each edit below counts at the next lookup with no
    // refresh call.
    TMap<FGameplayTag, TSubclassOf<UPoolResolverModule>>& Modules = WithOwnPool->PoolResolverComponent->PoolObjectModule;
    EXPECT_EQ(Modules.Num(), 2);
    // Adding under a key that is present replaces its value, so the level tag now leads to the
    // character's own pool.
    Modules.Add(TAG_Pool_Global, UPoolFromCharacterItSelf::StaticClass());
    EXPECT_EQ(WithOwnPool->PoolResolverComponent->GetSharedObjectPool(TAG_Pool_Global), OwnPool);
    Modules.Add(TAG_Pool_Global, nullptr);
    EXPECT_EQ(WithOwnPool->PoolResolverComponent->GetSharedObjectPool(TAG_Pool_Global), nullptr);
    Modules.Add(TAG_Pool_Global, UPoolResolverModule::StaticClass());
    EXPECT_EQ(WithOwnPool->PoolResolverComponent->GetSharedObjectPool(TAG_Pool_Global), nullptr)
        << "the base module finds nothing";
    EXPECT_EQ(Without->PoolResolverComponent->GetSharedObjectPool(TAG_Pool_Global),
              LevelPool->GetSharedObjectPoolComponent())
        << "each character keeps its own map";
}

TEST_F(PoolResolverTest, TheLevelsPoolIsNoneWithoutAPoolActor)
{
    // The pool actor still stands in the world, yet the lookup must not find it once the script
    // lets go.
    Game.LevelScript()->LoadingSharedObjectPool = nullptr;
    EXPECT_EQ(Without->PoolResolverComponent->GetSharedObjectPool(TAG_Pool_Global), nullptr);
}

TEST(PoolResolver, TheLevelsPoolIsNoneUnderAScriptThatIsNotTheGames)
{
    FEngineTestFixture Plain;
    ASSERT_TRUE(Plain.IsReady());
    // A script does exist here, so the null below comes from its class and not from its absence.
    ASSERT_NE(Plain.World()->GetLevelScriptActor(), nullptr);
    Plain.World()->SpawnActor<ALoadingSharedObjectPool>();
    const ACharacterBase* Character = Plain.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Character, nullptr);
    EXPECT_EQ(Character->PoolResolverComponent->GetSharedObjectPool(TAG_Pool_Global), nullptr);
}
