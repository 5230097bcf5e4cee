/*
 * Checks how long objects live and how they are named, found and moved. The common path is that
 * MarkAsGarbage flags an object at once, while its memory and the references to it stay until a
 * collection frees it together with what lies inside it. Weak pointers are taken beforehand,
 * because they can still be asked once the object is gone. The object array and the collector are
 * shared by the whole process, so an object left marked by one test could upset the counts in
 * another.
 */
#include "TestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace
{
// Frees whatever a test left marked, so that tests do not see each other's garbage.
class ObjectLifetime : public ::testing::Test
{
protected:
    void TearDown() override { CollectGarbage(); }
};
} // namespace

TEST_F(ObjectLifetime, NewObjectWithoutOuterLivesInTransientPackage)
{
    UTestComponent* Component = NewObject<UTestComponent>();
    ASSERT_NE(Component, nullptr);
    EXPECT_EQ(Component->GetOuter(), GetTransientPackage());
    EXPECT_EQ(Component->GetPackage(), GetTransientPackage());
    // An unnamed object gets a name made from its class and a suffix that depends on what was made
    // before, so only the start is compared.
    EXPECT_TRUE(Component->GetName().StartsWith(TEXT("TestComponent_")));
    EXPECT_EQ(Component->GetClass(), UTestComponent::StaticClass());
    Component->MarkAsGarbage();
}

// The separator depends on the depth: a dot after the package, a colon at the first step inside a
// top-level object, and dots again below that, as in Paths.Owner:Component.Deeper.
TEST_F(ObjectLifetime, PathNamesUseDotForPackageChildrenAndColonForSubobjects)
{
    UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Paths"));
    UTestOwner* Owner = NewObject<UTestOwner>(Package, FName(TEXT("Owner")));
    UTestComponent* Deeper = NewObject<UTestComponent>(Owner->Component, FName(TEXT("Deeper")));
    EXPECT_EQ(Owner->GetPathName(), FString(TEXT("/Game/Lifetime/Paths.Owner")));
    EXPECT_EQ(Owner->Component->GetPathName(), FString(TEXT("/Game/Lifetime/Paths.Owner:Component")));
    EXPECT_EQ(Deeper->GetPathName(), FString(TEXT("/Game/Lifetime/Paths.Owner:Component.Deeper")));
    // With neither class nor outer given, the path alone must lead back to the object.
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Lifetime/Paths.Owner:Component.Deeper")),
              Deeper);
    EXPECT_EQ(FindObject<UTestComponent>(Owner, TEXT("Component")), Owner->Component);
    EXPECT_EQ(UTestObject::StaticClass()->GetPathName(),
              FString(TEXT("/Script/CoreUObjectTests.TestObject")));
    Owner->MarkAsGarbage();
}

TEST_F(ObjectLifetime, DestroyedObjectStaysUntilCollectionThenWeakPointerTurnsNull)
{
    UTestOwner* Owner = NewObject<UTestOwner>();
    TWeakObjectPtr<UTestOwner> Weak(Owner);
    TWeakObjectPtr<UTestComponent> WeakComponent(Owner->Component);
    ASSERT_TRUE(Weak.IsValid());

    Owner->MarkAsGarbage();
    // Same frame: flagged at once, memory still there.
    EXPECT_FALSE(IsValid(Owner));
    EXPECT_EQ(Weak.Get(), nullptr);
    // Passing true lets Get return an object that is marked but not yet freed, which tells the two
    // states apart.
    EXPECT_EQ(Weak.Get(true), Owner);
    EXPECT_EQ(Owner->Health, 100);
    // Only the object that was marked counts; its component is not counted, though it is freed
    // with it.
    EXPECT_EQ(GetNumPendingGarbage(), 1);

    // End of frame: freed, with the default subobject inside it.
    EXPECT_TRUE(ConditionalCollectGarbage());
    EXPECT_EQ(Weak.Get(true), nullptr);
    EXPECT_TRUE(Weak.IsStale());
    // A pointer whose object is gone is stale, not explicitly null, so code can tell a lost object
    // from one that was never set.
    EXPECT_FALSE(Weak.IsExplicitlyNull());
    EXPECT_TRUE(WeakComponent.IsStale());
    EXPECT_EQ(GetNumPendingGarbage(), 0);
}

TEST_F(ObjectLifetime, WeakPointerKnowsNeverSetFromStale)
{
    TWeakObjectPtr<UTestComponent> Never;
    EXPECT_TRUE(Never.IsExplicitlyNull());
    EXPECT_FALSE(Never.IsStale());
    EXPECT_FALSE(Never.IsValid());

    UTestComponent* Component = NewObject<UTestComponent>();
    TWeakObjectPtr<UTestComponent> Set(Component);
    Component->MarkAsGarbage();
    CollectGarbage();
    // The slot may be reused by a new object; the serial number keeps the pointer stale.
    UTestComponent* Reuser = NewObject<UTestComponent>();
    EXPECT_TRUE(Set.IsStale());
    EXPECT_EQ(Set.Get(), nullptr);
    // If only the slot were compared, the two pointers would be equal whenever the new object took
    // the old one's place.
    EXPECT_NE(Set, TWeakObjectPtr<UTestComponent>(Reuser));
    Reuser->MarkAsGarbage();
}

TEST_F(ObjectLifetime, ObjectsInsideAFreedOuterAreFreedAndReferencesToThemCleared)
{
    UTestOwner* Owner = NewObject<UTestOwner>();
    UTestComponent* Inner = NewObject<UTestComponent>(Owner);
    UTestObject* Holder = NewObject<UTestObject>();
    Holder->ObjectRef = Inner;
    Holder->InstancedArray.Add(Owner->Component);
    Holder->ModeToInner.Add(ETestMode::Running, FTestInner());
    TWeakObjectPtr<UTestComponent> WeakInner(Inner);

    Owner->MarkAsGarbage();
    EXPECT_EQ(Holder->ObjectRef, Inner); // references stay until the collection
    CollectGarbage();

    EXPECT_FALSE(WeakInner.IsValid());
    EXPECT_EQ(Holder->ObjectRef, nullptr);
    // The entry is set to null and not removed, so code that walks such an array must allow for
    // null entries.
    ASSERT_EQ(Holder->InstancedArray.Num(), 1);
    EXPECT_EQ(Holder->InstancedArray[0], nullptr);
    EXPECT_TRUE(IsValid(Holder));
    Holder->MarkAsGarbage();
}

// The two components trade outers before the collection, which shows that freeing goes by the
// outer an object has then and not by the one it was made in.
TEST_F(ObjectLifetime, RenamedObjectsAreFreedWithTheirNewOuterOnly)
{
    UTestOwner* Doomed = NewObject<UTestOwner>();
    UTestOwner* Survivor = NewObject<UTestOwner>();
    UTestComponent* MovedOut = NewObject<UTestComponent>(Doomed, FName(TEXT("MovedOut")));
    UTestComponent* MovedIn = NewObject<UTestComponent>(Survivor, FName(TEXT("MovedIn")));
    // Deep is never renamed itself; it has to follow MovedIn into Doomed and be freed there.
    UTestComponent* Deep = NewObject<UTestComponent>(MovedIn, FName(TEXT("Deep")));
    // A null name keeps the present one, so only the outer changes.
    ASSERT_TRUE(MovedOut->Rename(nullptr, Survivor));
    ASSERT_TRUE(MovedIn->Rename(nullptr, Doomed));
    const TWeakObjectPtr<UTestComponent> WeakMovedOut(MovedOut);
    const TWeakObjectPtr<UTestComponent> WeakMovedIn(MovedIn);
    const TWeakObjectPtr<UTestComponent> WeakDeep(Deep);

    Doomed->MarkAsGarbage();
    CollectGarbage();

    EXPECT_TRUE(WeakMovedOut.IsValid());
    EXPECT_TRUE(WeakMovedIn.IsStale());
    EXPECT_TRUE(WeakDeep.IsStale());
    Survivor->MarkAsGarbage();
}

TEST_F(ObjectLifetime, GarbageKeptByFlagsIsFreedByALaterCollectionWithoutThem)
{
    UTestOwner* Kept = NewObject<UTestOwner>();
    Kept->SetFlags(RF_Standalone);
    const TWeakObjectPtr<UTestOwner> Weak(Kept);
    const TWeakObjectPtr<UTestComponent> WeakComponent(Kept->Component);
    Kept->MarkAsGarbage();

    // The flags passed in name objects to keep even though they are marked. The component does not
    // carry the flag here but stays because its outer stays.
    CollectGarbage(RF_Standalone);
    EXPECT_EQ(Weak.Get(true), Kept);
    EXPECT_NE(WeakComponent.Get(true), nullptr);

    // The mark outlasts the first collection, so it need not be set again.
    CollectGarbage();
    EXPECT_TRUE(Weak.IsStale());
    EXPECT_TRUE(WeakComponent.IsStale());
}

TEST_F(ObjectLifetime, CollectionNotifiesBeforeAndAfterAndSaysItIsCollecting)
{
    std::vector<std::string> Log;
    // Each handler notes whether IsGarbageCollecting is true. The expected log holds only the
    // plain words, so both notifications fall outside the stretch in which it is.
    const FDelegateHandle Pre = FCoreUObjectDelegates::GetPreGarbageCollectDelegate().AddLambda(
        [&Log] { Log.push_back(IsGarbageCollecting() ? "pre:collecting" : "pre"); });
    const FDelegateHandle Post = FCoreUObjectDelegates::GetPostGarbageCollect().AddLambda(
        [&Log] { Log.push_back(IsGarbageCollecting() ? "post:collecting" : "post"); });

    EXPECT_FALSE(ConditionalCollectGarbage()); // nothing marked: no collection, no notification
    EXPECT_TRUE(Log.empty());
    NewObject<UTestComponent>()->MarkAsGarbage();
    EXPECT_TRUE(ConditionalCollectGarbage());
    EXPECT_TRUE(CollectGarbage()); // an explicit call always collects
    EXPECT_EQ(Log, (std::vector<std::string>{"pre", "post", "pre", "post"}));

    // The lambdas refer to the local Log. If they stayed registered, the collection in TearDown
    // would write to a vector that no longer exists.
    FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Remove(Pre);
    FCoreUObjectDelegates::GetPostGarbageCollect().Remove(Post);
}

TEST_F(ObjectLifetime, ScopeGuardHoldsCollectionOff)
{
    UTestComponent* Component = NewObject<UTestComponent>();
    TWeakObjectPtr<UTestComponent> Weak(Component);
    Component->MarkAsGarbage();
    {
        // The guard lives only to the end of this block. The refused collection leaves the mark in
        // place, so the next one frees the object.
        FGCScopeGuard Guard;
        EXPECT_TRUE(IsGarbageCollectionLocked());
        EXPECT_FALSE(CollectGarbage());
        EXPECT_NE(Weak.Get(true), nullptr);
    }
    EXPECT_TRUE(CollectGarbage());
    EXPECT_EQ(Weak.Get(true), nullptr);
}

// Other code goes on using a class and its default object, so marking either must have no effect.
TEST_F(ObjectLifetime, DefaultObjectsAndTypesCannotBeMarked)
{
    UObject* Defaults = UTestComponent::StaticClass()->GetDefaultObject();
    Defaults->MarkAsGarbage();
    UTestComponent::StaticClass()->MarkAsGarbage();
    EXPECT_TRUE(IsValid(Defaults));
    EXPECT_TRUE(IsValid(UTestComponent::StaticClass()));
}

TEST_F(ObjectLifetime, DiscardedDefaultObjectIsFreedWithItsSubobjectsAndTheNextUseMakesAnother)
{
    UClass* Class = UTestDerivedOwner::StaticClass();
    UTestOwner* Old = Class->GetDefaultObject<UTestOwner>();
    ASSERT_NE(Old->Component, nullptr);
    const TWeakObjectPtr<UObject> OldDefaults(Old);
    const TWeakObjectPtr<UObject> OldComponent(Old->Component);
    const int32 LiveBefore = GUObjectArray.GetObjectArrayNumLive();
    Class->DiscardDefaultObject();
    CollectGarbage();
    EXPECT_FALSE(OldDefaults.IsValid());
    EXPECT_FALSE(OldComponent.IsValid()) << "what was inside the default object goes with it";
    // The two missing objects are the default object and its component. Anything else freed by
    // this collection would upset the count.
    EXPECT_EQ(GUObjectArray.GetObjectArrayNumLive(), LiveBefore - 2);
    // Asking again makes a new default object, with a component of its own.
    UTestOwner* Fresh = Class->GetDefaultObject<UTestOwner>();
    ASSERT_NE(Fresh, nullptr);
    EXPECT_NE(Fresh->Component, nullptr);
    EXPECT_TRUE(NewObject<UTestDerivedOwner>()->Component != nullptr);
}

TEST_F(ObjectLifetime, CollectionBeginsDestroyOfAllBeforeFinishingAny)
{
    std::vector<std::string> Log;
    // The probes report through a static pointer, which is set back to null after the collection
    // so that it does not outlive the local vector.
    UTestProbe::Log = &Log;
    UTestProbe* Outer = NewObject<UTestProbe>(nullptr, FName(TEXT("ProbeOuter")));
    NewObject<UTestProbe>(Outer, FName(TEXT("ProbeInner")));
    Outer->MarkAsGarbage();
    EXPECT_TRUE(Log.empty()); // nothing happens before the collection
    CollectGarbage();
    UTestProbe::Log = nullptr;
    // The order within a phase is not fixed, so each pair is sorted by itself. Sorting all four
    // lines together would hide a finish that ran before the last begin.
    std::sort(Log.begin(), Log.begin() + 2);
    std::sort(Log.begin() + 2, Log.end());
    EXPECT_EQ(Log, (std::vector<std::string>{"begin:ProbeInner", "begin:ProbeOuter", "finish:ProbeInner",
                                             "finish:ProbeOuter"}));
}

TEST_F(ObjectLifetime, NameTakenInOuterIsRefusedUnlessTheHolderIsGarbage)
{
    UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Names"));
    UTestComponent* First = NewObject<UTestComponent>(Package, FName(TEXT("Unique")));
    ASSERT_NE(First, nullptr);
    // A name held by a living object is refused with null; the holder is not replaced.
    EXPECT_EQ(NewObject<UTestComponent>(Package, FName(TEXT("Unique"))), nullptr);

    First->MarkAsGarbage();
    // No collection has run, so First is still in memory, yet its mark alone frees the name, and
    // the lookup answers with the new object.
    UTestComponent* Second = NewObject<UTestComponent>(Package, FName(TEXT("Unique")));
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(FindObject<UTestComponent>(Package, TEXT("Unique")), Second);
    Second->MarkAsGarbage();
}

TEST_F(ObjectLifetime, RenameMovesObjectToNewNameAndOuter)
{
    UTestOwner* A = NewObject<UTestOwner>();
    UTestOwner* B = NewObject<UTestOwner>();
    UTestComponent* Moved = NewObject<UTestComponent>(A, FName(TEXT("Moved")));

    EXPECT_TRUE(Moved->Rename(TEXT("Renamed"), B));
    EXPECT_EQ(Moved->GetOuter(), B);
    EXPECT_EQ(FindObject<UTestComponent>(B, TEXT("Renamed")), Moved);
    EXPECT_EQ(FindObject<UTestComponent>(A, TEXT("Moved")), nullptr);
    EXPECT_FALSE(Moved->Rename(TEXT("Component"), nullptr)); // B has a default subobject of that name
    EXPECT_FALSE(B->Rename(nullptr, Moved));                 // an object cannot move into its own inner

    A->MarkAsGarbage();
    B->MarkAsGarbage();
    CollectGarbage();
}

TEST_F(ObjectLifetime, GetWorldWalksTheOuterChainAndIsNullWithoutWorld)
{
    UTestOwner* Owner = NewObject<UTestOwner>();
    EXPECT_EQ(Owner->GetWorld(), nullptr);
    EXPECT_EQ(Owner->Component->GetWorld(), nullptr);
    Owner->MarkAsGarbage();
}

TEST_F(ObjectLifetime, OnlyThreadSafeClassesAreMadeOffTheGameThreadAndCarryTheAsyncMark)
{
    // Makes the default object here on the game thread, so that the worker finds it ready.
    GetDefault<UTestThreadSafe>();
    UTestThreadSafe* Made = nullptr;
    // Starts from a value other than null, so that the check below proves NewObject returned null.
    // The pointer is never followed.
    UTestComponent* Refused = reinterpret_cast<UTestComponent*>(1);
    std::thread Worker(
        [&]
        {
            // Holds collection off while this thread makes objects, so that none runs in the
            // middle of it.
            FGCScopeGuard Guard;
            Made = NewObject<UTestThreadSafe>();
            Refused = NewObject<UTestComponent>();
        });
    // The join comes before Made and Refused are read, which orders the worker's writes ahead of
    // these reads.
    Worker.join();
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Refused, nullptr);
    EXPECT_EQ(Made->Value, 3);
    EXPECT_TRUE(Made->HasAnyInternalFlags(EInternalObjectFlags::Async));

    // Marked async objects are not collected until their maker clears the mark.
    Made->MarkAsGarbage();
    TWeakObjectPtr<UTestThreadSafe> Weak(Made);
    CollectGarbage();
    EXPECT_NE(Weak.Get(true), nullptr);
    // The garbage mark still stands, so clearing Async is enough for the next collection to free
    // the object.
    Made->ClearInternalFlags(EInternalObjectFlags::Async);
    CollectGarbage();
    EXPECT_EQ(Weak.Get(true), nullptr);
}
