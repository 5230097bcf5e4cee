/*
 * Resolves soft paths to objects and classes, and loads what is not there yet, against an
 * in-memory file system. The fixture points the content folder at /mem/Content, so
 * /Game/Data/Widget.Widget is read from /mem/Content/Data/Widget.json. A path can be answered by
 * an object already in memory, a registered object, a factory or such a file, and the tests go
 * through these in turn, followed by the failures. The asset registry and the streaming manager
 * are shared by the whole process, so they are cleared around each test. Asynchronous requests
 * move on only when a test calls ProcessAsyncLoading.
 */
#include "TestTypes.h"

#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/PackageName.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test an empty file system and a cleared registry. Objects that loads leave in named
// packages are cleaned up in TearDown; objects in the transient package are the test's own to
// mark.
class SoftReferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FAssetRegistry::Get().Reset();
        FAssetRegistry::Get().SetContentDir(TEXT("/mem/Content"));
    }
    void TearDown() override
    {
        // Callbacks of open requests refer to local variables of the finished test, so they are
        // cancelled before anything can run them.
        FStreamableManager::Get().CancelAll();
        FAssetRegistry::Get().Reset();
        for (TObjectIterator<UTestComponent> It; It; ++It)
        {
            // Leaves out the transient package and archetypes, which include class default
            // objects; a class still needs its default object after the test.
            if (It->GetPackage() != GetTransientPackage() && !It->HasAnyFlags(RF_ArchetypeObject))
            {
                It->MarkAsGarbage();
            }
        }
        CollectGarbage();
    }

    // Declared ahead of the scope that installs it. Members are destroyed in reverse order, so the
    // file system is uninstalled before it goes away.
    FMemoryFileSystem Files;
    FScopedFileSystem InstalledFiles{Files};
};
} // namespace

TEST_F(SoftReferences, PathsSplitIntoPackageAssetAndSubObject)
{
    struct FCase
    {
        const TCHAR* Path;
        const TCHAR* Package;
        const TCHAR* Asset;
        const TCHAR* Sub;
    };
    // The package ends at the dot and the sub-object starts after the colon. The Class'...'
    // wrapper is dropped, and a path without a dot is all package with an empty asset name.
    const FCase Cases[] = {
        {TEXT("/Game/Foo/Bar.Bar"), TEXT("/Game/Foo/Bar"), TEXT("Bar"), TEXT("")},
        {TEXT("/Game/Foo/Bar.Bar:Sub"), TEXT("/Game/Foo/Bar"), TEXT("Bar"), TEXT("Sub")},
        {TEXT("/Script/Production.ConfigGame"), TEXT("/Script/Production"), TEXT("ConfigGame"), TEXT("")},
        {TEXT("Class'/Script/Production.ConfigGame'"), TEXT("/Script/Production"), TEXT("ConfigGame"),
         TEXT("")},
        {TEXT("/Game/NoAsset"), TEXT("/Game/NoAsset"), TEXT(""), TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        const FSoftObjectPath Path(Case.Path);
        EXPECT_EQ(Path.GetLongPackageName(), FString(Case.Package)) << Case.Path;
        EXPECT_EQ(Path.GetAssetName(), FString(Case.Asset)) << Case.Path;
        EXPECT_EQ(Path.GetSubPathString(), FString(Case.Sub)) << Case.Path;
    }
    EXPECT_TRUE(FSoftObjectPath().IsNull());
    EXPECT_TRUE(FSoftObjectPath(TEXT("None")).IsNull());
    // Paths that differ only in case are equal.
    EXPECT_EQ(FSoftObjectPath(TEXT("/Game/A.A")), FSoftObjectPath(TEXT("/game/a.A")));
}

TEST_F(SoftReferences, SoftPointerStatesFollowTheObject)
{
    TSoftObjectPtr<UTestComponent> Null;
    EXPECT_TRUE(Null.IsNull());
    // Pending means that there is a path but no object for it, so a null pointer is not pending.
    EXPECT_FALSE(Null.IsPending());
    EXPECT_EQ(Null.LoadSynchronous(), nullptr);

    UPackage* Package = CreatePackage(TEXT("/Game/Soft/Loaded"));
    // Built by hand under the package and name the path spells. No file exists for it, so the soft
    // pointer below can only find it in memory.
    UTestComponent* Loaded = NewObject<UTestComponent>(Package, FName(TEXT("Loaded")));
    TSoftObjectPtr<UTestComponent> Soft(FSoftObjectPath(TEXT("/Game/Soft/Loaded.Loaded")));
    EXPECT_TRUE(Soft.IsValid());
    EXPECT_EQ(Soft.Get(), Loaded);
    EXPECT_EQ(TSoftObjectPtr<UTestComponent>(Loaded).ToString(), FString(TEXT("/Game/Soft/Loaded.Loaded")));
    EXPECT_EQ(Soft.GetAssetName(), FString(TEXT("Loaded")));

    // The wrong type resolves to null.
    TSoftObjectPtr<UTestOwner> WrongType(FSoftObjectPath(TEXT("/Game/Soft/Loaded.Loaded")));
    EXPECT_EQ(WrongType.Get(), nullptr);
    EXPECT_EQ(WrongType.LoadSynchronous(), nullptr);
    // The path is set but gives no object of the wanted type, so the pointer counts as pending
    // even after a load was tried.
    EXPECT_TRUE(WrongType.IsPending());

    Loaded->MarkAsGarbage();
    // No collection has run yet: being marked is enough to make the pointer invalid, while its
    // path stays and makes it pending again.
    EXPECT_FALSE(Soft.IsValid());
    EXPECT_TRUE(Soft.IsPending());

    // The path spells the class without its U prefix. A subclass of the pointer's type is
    // accepted; TestOwner below names an existing class outside that type and gives null.
    TSoftClassPtr<UTestComponent> SoftClass(
        FSoftObjectPath(TEXT("/Script/CoreUObjectTests.TestSpecialComponent")));
    EXPECT_EQ(SoftClass.Get(), UTestSpecialComponent::StaticClass());
    TSoftClassPtr<UTestComponent> WrongClass(FSoftObjectPath(TEXT("/Script/CoreUObjectTests.TestOwner")));
    EXPECT_EQ(WrongClass.LoadSynchronous(), nullptr);
}

TEST_F(SoftReferences, RegisteredObjectsAndFactoriesResolve)
{
    UTestComponent* Registered = NewObject<UTestComponent>();
    // The object was made without a package of its own, so only this entry links it to the path.
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TEXT("/Game/Code/Registered.Registered")),
                                        Registered);
    TSoftObjectPtr<UTestComponent> Soft(FSoftObjectPath(TEXT("/Game/Code/Registered.Registered")));
    EXPECT_EQ(Soft.Get(), Registered);

    int32 FactoryCalls = 0;
    FAssetRegistry::Get().RegisterFactory(FSoftObjectPath(TEXT("/Game/Code/Made.Made")),
                                          [&FactoryCalls](const FSoftObjectPath&)
                                          {
                                              ++FactoryCalls;
                                              UTestComponent* Made = NewObject<UTestComponent>();
                                              Made->Power = 77;
                                              return Made;
                                          });
    TSoftObjectPtr<UTestComponent> Factory(FSoftObjectPath(TEXT("/Game/Code/Made.Made")));
    // Asking for the state does not run the factory; only a load does.
    EXPECT_TRUE(Factory.IsPending()); // not made until loaded
    ASSERT_NE(Factory.LoadSynchronous(), nullptr);
    EXPECT_EQ(Factory.LoadSynchronous()->Power, 77);
    // Loaded twice above but made once: the second load returns the object the factory made the
    // first time.
    EXPECT_EQ(FactoryCalls, 1);
    // The package path alone, without an asset name, finds the registered asset too.
    EXPECT_TRUE(FAssetRegistry::Get().DoesAssetExist(FSoftObjectPath(TEXT("/Game/Code/Made"))));
    // NewObject without an outer puts objects into the transient package, which TearDown passes
    // over.
    Registered->MarkAsGarbage();
    Factory.Get()->MarkAsGarbage();
}

TEST_F(SoftReferences, AClassPathEndingInCIsTheClassItsAssetMakes)
{
    // An asset whose loading makes its class under "<asset>_C", as a blueprint asset does.
    FAssetRegistry::Get().RegisterFactory(FSoftObjectPath(TEXT("/Game/Code/Blueprint.Blueprint")),
                                          [](const FSoftObjectPath&)
                                          {
                                              // The class comes into being as a side effect of
                                              // loading; what the factory returns is an ordinary
                                              // component and not the class.
                                              FGeneratedClassBuilder Builder(
                                                  UTestComponent::StaticClass(),
                                                  TEXT("/Game/Code/Blueprint.Blueprint_C"));
                                              Builder.Finish();
                                              return NewObject<UTestComponent>();
                                          });
    // Loads without trouble but makes no class, for the failing lookup below.
    FAssetRegistry::Get().RegisterFactory(FSoftObjectPath(TEXT("/Game/Code/Classless.Classless")),
                                          [](const FSoftObjectPath&) { return NewObject<UTestComponent>(); });

    // No asset is registered under this name. The load has to drop the "_C", load
    // Blueprint.Blueprint and then look for the class that appeared.
    TSoftClassPtr<UTestComponent> Made(FSoftObjectPath(TEXT("/Game/Code/Blueprint.Blueprint_C")));
    UClass* Class = Made.LoadSynchronous();
    ASSERT_NE(Class, nullptr);
    EXPECT_TRUE(Class->IsChildOf(UTestComponent::StaticClass()));
    EXPECT_EQ(Made.LoadSynchronous(), Class) << "loaded once";

    // Starts after the load that succeeds, so the captured text comes from the failing ones only.
    FScopedLogCapture Log;
    EXPECT_EQ(TSoftClassPtr<UTestComponent>(FSoftObjectPath(TEXT("/Game/Code/Classless.Classless_C")))
                  .LoadSynchronous(),
              nullptr);
    EXPECT_TRUE(Log.Contains(TEXT("made no class Classless_C"))) << *Log.Text();
    // Blueprint_C exists by now, but in another package; a match on the short name alone would
    // wrongly return it.
    EXPECT_EQ(TSoftClassPtr<UTestComponent>(FSoftObjectPath(TEXT("/Game/Code/Other.Blueprint_C")))
                  .LoadSynchronous(),
              nullptr)
        << "only the asset of the same package and name makes it";
    // Get returns the class itself here, so the generated class is what gets marked.
    Made.Get()->MarkAsGarbage();
}

TEST_F(SoftReferences, ContentFilesLoadAsAssets)
{
    ASSERT_TRUE(Files.SaveStringToFile(TEXT(R"({
        "Class": "/Script/CoreUObjectTests.TestComponent",
        "Properties": {"Power": 5, "Tag": "from file"}
    })"),
                                       TEXT("/mem/Content/Data/Widget.json")));

    TSoftObjectPtr<UTestComponent> Soft(FSoftObjectPath(TEXT("/Game/Data/Widget.Widget")));
    // The file exists, yet nothing is read until a load is asked for.
    EXPECT_TRUE(Soft.IsPending());
    UTestComponent* Loaded = Soft.LoadSynchronous();
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->Power, 5);
    EXPECT_EQ(Loaded->Tag, FString(TEXT("from file")));
    // The file states only class and properties; the object's package and name come from the path
    // it was loaded by.
    EXPECT_EQ(Loaded->GetPathName(), FString(TEXT("/Game/Data/Widget.Widget")));
    EXPECT_TRUE(Loaded->HasAnyFlags(RF_WasLoaded));
    EXPECT_EQ(LoadObject<UTestComponent>(nullptr, TEXT("/Game/Data/Widget.Widget")), Loaded); // loaded once
}

// A plug-in's content lives under its own root, in a folder of its own; the mount outlives Reset.
TEST_F(SoftReferences, AMountedRootLoadsFromItsFolder)
{
    FAssetRegistry& Registry = FAssetRegistry::Get();
    // Mounted ahead of the Reset below, so that the load afterwards shows the mount surviving it.
    FPackageName::RegisterMountPoint(TEXT("/TestPlugin/"), TEXT("/mem/Plugins/TestPlugin/Content/"));
    ASSERT_TRUE(Files.SaveStringToFile(
        TEXT(R"({"Class": "/Script/CoreUObjectTests.TestComponent", "Properties": {"Power": 3}})"),
        TEXT("/mem/Plugins/TestPlugin/Content/Data/Gizmo.json")));
    Registry.Reset();
    // Set again after the Reset, as in SetUp, so that /Game still leads to a folder for the check
    // further down.
    Registry.SetContentDir(TEXT("/mem/Content"));
    UTestComponent* Loaded = LoadObject<UTestComponent>(nullptr, TEXT("/TestPlugin/Data/Gizmo.Gizmo"));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->Power, 3);
    EXPECT_EQ(Loaded->GetPathName(), FString(TEXT("/TestPlugin/Data/Gizmo.Gizmo")));
    EXPECT_EQ(Registry.GetContentFilePath(FSoftObjectPath(TEXT("/testplugin/Data/Gizmo.Gizmo"))),
              FString(TEXT("/mem/Plugins/TestPlugin/Content/Data/Gizmo.json")))
        << "roots match without regard to case";
    // A path that climbs with ".." gets an empty file name instead of one outside the mounted
    // folder.
    EXPECT_EQ(Registry.GetContentFilePath(FSoftObjectPath(TEXT("/TestPlugin/../../etc/passwd.x"))),
              FString());
    // A root nobody mounted gives an empty file name as well.
    EXPECT_EQ(Registry.GetContentFilePath(FSoftObjectPath(TEXT("/OtherPlugin/Data/Gizmo.Gizmo"))), FString());
    {
        FScopedLogCapture Capture;
        // Neither mount is accepted: /Game/ is already the content folder's root, and /Two/Levels/
        // has two levels where a root has one.
        FPackageName::RegisterMountPoint(TEXT("/Game/"), TEXT("/mem/Elsewhere/"));
        FPackageName::RegisterMountPoint(TEXT("/Two/Levels/"), TEXT("/mem/Elsewhere/"));
        EXPECT_TRUE(Capture.Contains("Cannot mount")) << *Capture.Text();
    }
    // Still the content folder, so the refused mount changed nothing. The answer is worked out
    // from the path alone, as no such file was saved there.
    EXPECT_EQ(Registry.GetContentFilePath(FSoftObjectPath(TEXT("/Game/Data/Gizmo.Gizmo"))),
              FString(TEXT("/mem/Content/Data/Gizmo.json")));
    // A mount outlives Reset, so TearDown would not remove it and later tests would see it.
    FPackageName::UnRegisterMountPoint(TEXT("/TestPlugin/"));
    EXPECT_EQ(Registry.GetContentFilePath(FSoftObjectPath(TEXT("/TestPlugin/Data/Gizmo.Gizmo"))), FString());
    Loaded->MarkAsGarbage();
}

TEST_F(SoftReferences, BadContentFilesLoadNothingAndSayWhy)
{
    struct FCase
    {
        const TCHAR* File;
        const TCHAR* Text;
        const TCHAR* ErrorPart;
    };
    // The files fail at successive stages: parsing, the class entry, finding a class that can be
    // instantiated, and applying the properties. TestAbstract exists but cannot be instantiated,
    // so it gives the same message as an unknown class.
    const FCase Cases[] = {
        {TEXT("/mem/Content/Bad/NotJson.json"), TEXT("{ nope"), TEXT("not valid JSON")},
        {TEXT("/mem/Content/Bad/NoClass.json"), TEXT("{\"Properties\": {}}"), TEXT("\"Class\" string")},
        {TEXT("/mem/Content/Bad/UnknownClass.json"), TEXT("{\"Class\": \"/Script/Nowhere.Thing\"}"),
         TEXT("no concrete class")},
        {TEXT("/mem/Content/Bad/Abstract.json"),
         TEXT("{\"Class\": \"/Script/CoreUObjectTests.TestAbstract\"}"), TEXT("no concrete class")},
        {TEXT("/mem/Content/Bad/WrongType.json"),
         TEXT("{\"Class\": \"/Script/CoreUObjectTests.TestComponent\", \"Properties\": {\"Power\": "
              "\"high\"}}"),
         TEXT("Power: expected a number")},
        {TEXT("/mem/Content/Bad/Props.json"),
         TEXT("{\"Class\": \"/Script/CoreUObjectTests.TestComponent\", \"Properties\": 3}"),
         TEXT("must be an object")},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(Files.SaveStringToFile(Case.Text, Case.File));
        // Turns /mem/Content/Bad/NotJson.json into /Game/Bad/NotJson, a path without an asset
        // name, which the registry has to accept as well.
        FString Path = FString(Case.File)
                           .Replace(TEXT("/mem/Content/"), TEXT("/Game/"))
                           .Replace(TEXT(".json"), TEXT(""));
        // A second load of the same bad file fails the same way: the first left nothing behind.
        for (int32 Attempt = 0; Attempt < 2; ++Attempt)
        {
            FString Error;
            EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(Path), &Error), nullptr)
                << Case.File << " attempt " << Attempt;
            EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << Case.File << " gave: " << *Error;
            // A package left over from the failed load would let later lookups find something
            // under this path.
            EXPECT_EQ(FindPackage(*Path), nullptr) << Case.File;
        }
    }
    FString Error;
    // No file at all is a different error from a file with bad content.
    EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(TEXT("/Game/Missing.Missing")), &Error),
              nullptr);
    EXPECT_TRUE(Error.Contains(TEXT("no asset")));
    EXPECT_EQ(FAssetRegistry::Get().GetContentFilePath(FSoftObjectPath(TEXT("/Game/../../etc/passwd.x"))),
              FString());
}

// A map description is content too, but travel opens it: a soft reference to a map that is not
// open loads nothing, says why and warns nothing (chapter lists resolve their levels' maps).
TEST_F(SoftReferences, AMapThatIsNotOpenLoadsNothingWithoutAWarning)
{
    // Has "Actors" and no "Class", which marks it as a map rather than as a faulty asset.
    ASSERT_TRUE(
        Files.SaveStringToFile(TEXT("{\"GameModeClass\": \"/Script/Engine.GameModeBase\", \"Actors\": []}"),
                               TEXT("/mem/Content/Maps/Hub.json")));
    FScopedLogCapture Capture;
    FString Error;
    EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(TEXT("/Game/Maps/Hub.Hub")), &Error), nullptr);
    EXPECT_TRUE(Error.Contains(TEXT("describes a map"))) << *Error;
    EXPECT_EQ(FindPackage(TEXT("/Game/Maps/Hub")), nullptr);
    // Has to come before the load of Broken below, which does warn into the same capture.
    EXPECT_FALSE(Capture.Contains(TEXT("Warning"))) << *Capture.Text();

    // A file with neither a class nor actors is still bad content and warns.
    ASSERT_TRUE(Files.SaveStringToFile(TEXT("{\"Properties\": {}}"), TEXT("/mem/Content/Maps/Broken.json")));
    EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(TEXT("/Game/Maps/Broken.Broken")), &Error),
              nullptr);
    EXPECT_TRUE(Capture.Contains(TEXT("Warning: Failed to load /Game/Maps/Broken.Broken")))
        << *Capture.Text();
}

TEST_F(SoftReferences, AsyncLoadCompletesOnTheNextFrame)
{
    // One of the requested assets exists only as a file and the other is already in memory, so a
    // single request covers both kinds.
    ASSERT_TRUE(Files.SaveStringToFile(TEXT(R"({"Class": "/Script/CoreUObjectTests.TestComponent"})"),
                                       TEXT("/mem/Content/Async/One.json")));
    UPackage* Package = CreatePackage(TEXT("/Game/Async/Present"));
    UTestComponent* Present = NewObject<UTestComponent>(Package, FName(TEXT("Present")));

    std::vector<std::string> Log;
    TSharedPtr<FStreamableHandle> Handle = FStreamableManager::Get().RequestAsyncLoad(
        TArray<FSoftObjectPath>{FSoftObjectPath(TEXT("/Game/Async/One.One")),
                                FSoftObjectPath(TEXT("/Game/Async/Present.Present"))},
        TFunction<void()>(
            [&Log]
            {
                Log.push_back("first");
                // A request made by a callback completes a frame later.
                FStreamableManager::Get().RequestAsyncLoad(
                    FSoftObjectPath(TEXT("/Game/Async/Present.Present")),
                    TFunction<void()>([&Log] { Log.push_back("nested"); }));
            }));
    TSharedPtr<FStreamableHandle> Cancelled =
        FStreamableManager::Get().RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Async/Present.Present")),
                                                   TFunction<void()>([&Log] { Log.push_back("cancelled"); }));
    // Cancelled before any processing, so its callback must not show up in the log.
    Cancelled->CancelHandle();

    EXPECT_TRUE(Log.empty()); // never within the request, even for loaded assets
    EXPECT_TRUE(Handle->IsLoadingInProgress());
    // Each call stands for one frame.
    ProcessAsyncLoading();
    // Only the first request has called back: the nested one was queued during this very frame and
    // waits for the next.
    EXPECT_EQ(Log, std::vector<std::string>{"first"});
    EXPECT_TRUE(Handle->HasLoadCompleted());
    TArray<UObject*> Assets;
    Handle->GetLoadedAssets(Assets);
    ASSERT_EQ(Assets.Num(), 2);
    EXPECT_NE(Assets[0], nullptr);
    // The results come in the order of the requested paths, not in the order in which they became
    // available.
    EXPECT_EQ(Assets[1], Present);
    // The nested request is what is still open.
    EXPECT_TRUE(IsAsyncLoading());
    ProcessAsyncLoading();
    EXPECT_EQ(Log, (std::vector<std::string>{"first", "nested"}));
    EXPECT_FALSE(IsAsyncLoading());
    EXPECT_TRUE(Cancelled->WasCanceled());
}

TEST_F(SoftReferences, AsyncLoadOfAMissingAssetStillCallsBack)
{
    FScopedLogCapture Capture;
    bool bCalled = false;
    TSharedPtr<FStreamableHandle> Handle = FStreamableManager::Get().RequestAsyncLoad(
        FSoftObjectPath(TEXT("/Game/Nothing/Here.Here")),
        FStreamableDelegate::CreateLambda([&bCalled] { bCalled = true; }));
    ProcessAsyncLoading();
    // The callback reports that the request has ended, not that it succeeded; whoever uses it has
    // to check the loaded asset for null.
    EXPECT_TRUE(bCalled);
    EXPECT_EQ(Handle->GetLoadedAsset(), nullptr);
    EXPECT_TRUE(Capture.Contains(TEXT("LogStreaming: Warning: Failed to load /Game/Nothing/Here.Here")));
}
