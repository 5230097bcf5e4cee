/*
 * Holds the named collision presets and the project's custom channels, and answers lookups by name
 * or channel. ReloadConfig clears everything, adds the built-in table and then applies
 * configuration lines in a fixed order: channels, presets, edits. Each line is cut into key/value
 * pairs by the text helpers and then read by its own parser, which skips keys it does not know.
 * Presets live in Profiles, with ProfileIndex mapping each name to its position, and AddProfile
 * keeps the two in step.
 */
#include "Engine/CollisionProfile.h"

#include "EngineLogs.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/TrimmedView.h"

#include <string_view>

const FName UCollisionProfile::NoCollision_ProfileName(TEXT("NoCollision"));
const FName UCollisionProfile::BlockAll_ProfileName(TEXT("BlockAll"));
const FName UCollisionProfile::BlockAllDynamic_ProfileName(TEXT("BlockAllDynamic"));
const FName UCollisionProfile::PhysicsActor_ProfileName(TEXT("PhysicsActor"));
const FName UCollisionProfile::DefaultProjectile_ProfileName(TEXT("Projectile"));
const FName UCollisionProfile::Pawn_ProfileName(TEXT("Pawn"));
const FName UCollisionProfile::Vehicle_ProfileName(TEXT("Vehicle"));
const FName UCollisionProfile::CustomCollisionProfileName(TEXT("Custom"));

namespace
{
constexpr const TCHAR* CollisionProfileSection = TEXT("/Script/Engine.CollisionProfile");

// Names are stored bare: FindChannel compares them as they are, while ParseChannelEnumName puts
// ECC_ in front.
struct FEngineChannelName
{
    const TCHAR* Name;
    ECollisionChannel Channel;
};

constexpr FEngineChannelName EngineChannelNames[] = {
    {TEXT("WorldStatic"), ECC_WorldStatic},
    {TEXT("WorldDynamic"), ECC_WorldDynamic},
    {TEXT("Pawn"), ECC_Pawn},
    {TEXT("Visibility"), ECC_Visibility},
    {TEXT("Camera"), ECC_Camera},
    {TEXT("PhysicsBody"), ECC_PhysicsBody},
    {TEXT("Vehicle"), ECC_Vehicle},
    {TEXT("Destructible"), ECC_Destructible},
};

struct FResponseOverride
{
    ECollisionChannel Channel;
    ECollisionResponse Response;
};

// One built-in preset. Default is given to every channel first, and then the overrides replace
// single channels.
struct FEngineProfile
{
    const TCHAR* Name;
    ECollisionEnabled::Type Enabled;
    ECollisionChannel ObjectType;
    ECollisionResponse Default;
    // A fixed array lets the whole table be constexpr; a preset with a fourth override needs a
    // larger size here.
    FResponseOverride Overrides[3];
    // Must match the number of overrides written. Unused slots are zero-filled, and counting them
    // would apply them as real responses.
    int32 NumOverrides;
};

// For example, IgnoreOnlyPawn blocks every channel except Pawn, Vehicle and Camera, which its
// overrides set to ignore. A preset from the configuration with one of these names replaces the
// entry made from this table.
constexpr FEngineProfile EngineProfiles[] = {
    {TEXT("NoCollision"), ECollisionEnabled::NoCollision, ECC_WorldStatic, ECR_Ignore, {}, 0},
    {TEXT("BlockAll"), ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECR_Block, {}, 0},
    {TEXT("OverlapAll"), ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECR_Overlap, {}, 0},
    {TEXT("BlockAllDynamic"), ECollisionEnabled::QueryAndPhysics, ECC_WorldDynamic, ECR_Block, {}, 0},
    {TEXT("OverlapAllDynamic"), ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap, {}, 0},
    {TEXT("IgnoreOnlyPawn"),
     ECollisionEnabled::QueryOnly,
     ECC_WorldDynamic,
     ECR_Block,
     {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}, {ECC_Camera, ECR_Ignore}},
     3},
    {TEXT("OverlapOnlyPawn"),
     ECollisionEnabled::QueryOnly,
     ECC_WorldDynamic,
     ECR_Ignore,
     {{ECC_Pawn, ECR_Overlap}, {ECC_Vehicle, ECR_Overlap}, {ECC_Camera, ECR_Ignore}},
     3},
    {TEXT("Pawn"),
     ECollisionEnabled::QueryAndPhysics,
     ECC_Pawn,
     ECR_Block,
     {{ECC_Visibility, ECR_Ignore}},
     1},
    {TEXT("Spectator"),
     ECollisionEnabled::QueryOnly,
     ECC_Pawn,
     ECR_Ignore,
     {{ECC_WorldStatic, ECR_Block}},
     1},
    {TEXT("CharacterMesh"),
     ECollisionEnabled::QueryOnly,
     ECC_Pawn,
     ECR_Block,
     {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}, {ECC_Visibility, ECR_Ignore}},
     3},
    {TEXT("PhysicsActor"), ECollisionEnabled::QueryAndPhysics, ECC_PhysicsBody, ECR_Block, {}, 0},
    {TEXT("Destructible"), ECollisionEnabled::QueryAndPhysics, ECC_Destructible, ECR_Block, {}, 0},
    {TEXT("InvisibleWall"),
     ECollisionEnabled::QueryAndPhysics,
     ECC_WorldStatic,
     ECR_Block,
     {{ECC_Visibility, ECR_Ignore}},
     1},
    {TEXT("InvisibleWallDynamic"),
     ECollisionEnabled::QueryAndPhysics,
     ECC_WorldDynamic,
     ECR_Block,
     {{ECC_Visibility, ECR_Ignore}},
     1},
    {TEXT("Trigger"),
     ECollisionEnabled::QueryOnly,
     ECC_WorldDynamic,
     ECR_Overlap,
     {{ECC_Visibility, ECR_Ignore}},
     1},
    {TEXT("Ragdoll"),
     ECollisionEnabled::QueryAndPhysics,
     ECC_PhysicsBody,
     ECR_Block,
     {{ECC_Pawn, ECR_Ignore}, {ECC_Visibility, ECR_Ignore}},
     2},
    {TEXT("Vehicle"), ECollisionEnabled::QueryAndPhysics, ECC_Vehicle, ECR_Block, {}, 0},
    {TEXT("UI"),
     ECollisionEnabled::QueryOnly,
     ECC_WorldDynamic,
     ECR_Overlap,
     {{ECC_Visibility, ECR_Block}},
     1},
};

// Splits "(A=1,B="x",C=((D=2),(E=3)))" into its top-level key/value pairs; values keep their
// own parentheses and lose their quotes. False for unbalanced text.
// "(A=1,B="x")" -> [("A", "1"), ("B", "x")]; the text is read through views, so that only the
// pairs themselves are copied.
bool SplitStructText(const FString& InText, TArray<TPair<FString, FString>>& OutPairs)
{
    // Every view below points into InText, so nothing may keep one after this function returns.
    const std::string_view Text = TrimmedView(InText.View());
    if (Text.size() < 2 || Text.front() != '(' || Text.back() != ')')
    {
        return false;
    }
    // The outer brackets are removed first, so that depth 0 means the top level of the entry.
    const std::string_view Inner = Text.substr(1, Text.size() - 2);
    int32 Depth = 0;
    bool bInQuotes = false;
    size_t PartStart = 0;
    TArray<std::string_view> Parts;
    for (size_t Index = 0; Index < Inner.size(); ++Index)
    {
        const char Char = Inner[Index];
        // Each quote switches the state, and while it is on, brackets and commas are plain text.
        // There is no escape for a quote inside quotes.
        if (Char == '"')
        {
            bInQuotes = !bInQuotes;
        }
        else if (!bInQuotes && Char == '(')
        {
            ++Depth;
        }
        else if (!bInQuotes && Char == ')')
        {
            // Catches text whose first and last brackets do not belong together: (A=1)(B=2)
            // becomes A=1)(B=2 inside, and the depth falls to -1 at the first closing bracket.
            if (--Depth < 0)
            {
                return false;
            }
        }
        // In A=1,C=((D=2),(E=3)) the first comma is at depth 0 and splits, while the one between
        // the inner groups is at depth 1 and stays in the value of C.
        if (!bInQuotes && Depth == 0 && Char == ',')
        {
            Parts.Add(Inner.substr(PartStart, Index - PartStart));
            PartStart = Index + 1;
        }
    }
    if (Depth != 0 || bInQuotes)
    {
        return false;
    }
    const std::string_view Last = Inner.substr(PartStart);
    // A blank last part is dropped, so (A=1,) gives one pair and () gives none. A blank part in
    // the middle has no equals sign and fails below.
    if (!TrimmedView(Last).empty())
    {
        Parts.Add(Last);
    }
    for (const std::string_view Part : Parts)
    {
        // Only the first equals sign splits, so a nested value such as ((D=2)) keeps its own.
        const size_t Equals = Part.find('=');
        if (Equals == std::string_view::npos)
        {
            return false;
        }
        std::string_view Value = TrimmedView(Part.substr(Equals + 1));
        // Quotes come off after trimming, so spaces inside them are kept.
        if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
        {
            Value = Value.substr(1, Value.size() - 2);
        }
        // A later part can still fail, leaving the earlier pairs in OutPairs; callers must drop
        // the list when the result is false.
        OutPairs.Add(TPair<FString, FString>(FString(TrimmedView(Part.substr(0, Equals))), FString(Value)));
    }
    return true;
}

// A whole configuration entry split into its pairs; false with the reason when it is not one.
bool SplitEntry(const FString& Line, TArray<TPair<FString, FString>>& OutPairs, FString& OutError)
{
    if (!SplitStructText(Line, OutPairs))
    {
        OutError = TEXT("not a (Key=Value,...) entry");
        return false;
    }
    return true;
}

// "((A=1),(B=2))" -> ["(A=1)", "(B=2)"]; an empty value (as project files write a preset
// without custom responses: "CustomResponses=,") is an empty list.
bool SplitStructList(const FString& InText, TArray<FString>& OutItems)
{
    const std::string_view Text = TrimmedView(InText.View());
    if (Text.empty())
    {
        return true;
    }
    if (Text.size() < 2 || Text.front() != '(' || Text.back() != ')')
    {
        return false;
    }
    const std::string_view Inner = Text.substr(1, Text.size() - 2);
    int32 Depth = 0;
    size_t ItemStart = 0;
    for (size_t Index = 0; Index < Inner.size(); ++Index)
    {
        const char Char = Inner[Index];
        if (Char == '(')
        {
            ++Depth;
        }
        else if (Char == ')')
        {
            --Depth;
        }
        // Only commas between whole items split; those inside an item's own brackets are at depth
        // 1 or more.
        if (Depth == 0 && Char == ',')
        {
            OutItems.Add(FString(TrimmedView(Inner.substr(ItemStart, Index - ItemStart))));
            ItemStart = Index + 1;
        }
    }
    // Items keep their brackets because SplitStructText expects them when the caller passes each
    // item on.
    const std::string_view Last = TrimmedView(Inner.substr(ItemStart));
    if (!Last.empty())
    {
        OutItems.Add(FString(Last));
    }
    // Items may already have been added when the brackets turn out unbalanced, so the list counts
    // only if this is true.
    return Depth == 0;
}

// Accepts each name with or without ECR_ and in either case. An unknown word leaves OutResponse
// alone.
bool ParseResponse(const FString& Text, ECollisionResponse& OutResponse)
{
    if (Text.Equals(TEXT("ECR_Ignore"), ESearchCase::IgnoreCase) ||
        Text.Equals(TEXT("Ignore"), ESearchCase::IgnoreCase))
    {
        OutResponse = ECR_Ignore;
        return true;
    }
    if (Text.Equals(TEXT("ECR_Overlap"), ESearchCase::IgnoreCase) ||
        Text.Equals(TEXT("Overlap"), ESearchCase::IgnoreCase))
    {
        OutResponse = ECR_Overlap;
        return true;
    }
    if (Text.Equals(TEXT("ECR_Block"), ESearchCase::IgnoreCase) ||
        Text.Equals(TEXT("Block"), ESearchCase::IgnoreCase))
    {
        OutResponse = ECR_Block;
        return true;
    }
    return false;
}

bool ParseCollisionEnabled(const FString& Text, ECollisionEnabled::Type& OutEnabled)
{
    static const TPair<const TCHAR*, ECollisionEnabled::Type> Names[] = {
        {TEXT("NoCollision"), ECollisionEnabled::NoCollision},
        {TEXT("QueryOnly"), ECollisionEnabled::QueryOnly},
        {TEXT("PhysicsOnly"), ECollisionEnabled::PhysicsOnly},
        {TEXT("QueryAndPhysics"), ECollisionEnabled::QueryAndPhysics},
        {TEXT("ProbeOnly"), ECollisionEnabled::ProbeOnly},
        {TEXT("QueryAndProbe"), ECollisionEnabled::QueryAndProbe},
    };
    for (const auto& Entry : Names)
    {
        // Case does not matter, and OutEnabled is written only on a match.
        if (Text.Equals(Entry.Key, ESearchCase::IgnoreCase))
        {
            OutEnabled = Entry.Value;
            return true;
        }
    }
    return false;
}

// "ECC_GameTraceChannel3" -> ECC_GameTraceChannel3 (and the engine channels' ECC_ names).
bool ParseChannelEnumName(const FString& Text, ECollisionChannel& OutChannel)
{
    const FString GamePrefix = TEXT("ECC_GameTraceChannel");
    if (Text.StartsWith(*GamePrefix, ESearchCase::IgnoreCase))
    {
        int32 Number = 0;
        // Numbers in the text count from 1 and must be within 1 to 18. Text with this prefix and a
        // bad number fails here at once and is not tried as another kind of name.
        if (!LexTryParseString(Number, *Text.Mid(GamePrefix.Len())) || Number < 1 || Number > 18)
        {
            return false;
        }
        // Relies on the game channels having consecutive enum values: 3 gives
        // ECC_GameTraceChannel1 + 2, which is ECC_GameTraceChannel3.
        OutChannel = static_cast<ECollisionChannel>(ECC_GameTraceChannel1 + Number - 1);
        return true;
    }
    const FString EnginePrefix = TEXT("ECC_EngineTraceChannel");
    if (Text.StartsWith(*EnginePrefix, ESearchCase::IgnoreCase))
    {
        int32 Number = 0;
        // The same scheme as for the game channels, with six engine channels.
        if (!LexTryParseString(Number, *Text.Mid(EnginePrefix.Len())) || Number < 1 || Number > 6)
        {
            return false;
        }
        OutChannel = static_cast<ECollisionChannel>(ECC_EngineTraceChannel1 + Number - 1);
        return true;
    }
    for (const FEngineChannelName& Entry : EngineChannelNames)
    {
        if (Text.Equals(FString(TEXT("ECC_")) + Entry.Name, ESearchCase::IgnoreCase))
        {
            OutChannel = Entry.Channel;
            return true;
        }
    }
    return false;
}
} // namespace

UCollisionProfile* UCollisionProfile::Get()
{
    // Created on the first call, and the constructor reads the configuration at that moment. If
    // GConfig is not set yet, only the built-in presets exist until ReloadConfig is called again.
    static UCollisionProfile Instance;
    return &Instance;
}

UCollisionProfile::UCollisionProfile()
{
    ReloadConfig();
}

void UCollisionProfile::AddEngineProfiles()
{
    for (const FEngineProfile& Entry : EngineProfiles)
    {
        FCollisionResponseTemplate Template;
        Template.Name = FName(Entry.Name);
        Template.CollisionEnabled = Entry.Enabled;
        Template.ObjectType = Entry.ObjectType;
        // Fills the whole container, so it has to come before the overrides, which it would
        // otherwise erase.
        Template.ResponseToChannels.SetAllChannels(Entry.Default);
        for (int32 Index = 0; Index < Entry.NumOverrides; ++Index)
        {
            Template.ResponseToChannels.SetResponse(Entry.Overrides[Index].Channel,
                                                    Entry.Overrides[Index].Response);
        }
        AddProfile(Template);
    }
}

void UCollisionProfile::ReloadConfig()
{
    // Cleared together with ProfileIndex, whose numbers are positions in this array.
    Profiles.Reset();
    ProfileIndex.Reset();
    CustomChannelNames.Reset();
    CustomTraceChannels.Reset();
    // A channel line sets only its own entry, so without this a channel dropped from the
    // configuration would keep its former response.
    for (ECollisionResponse& Response : DefaultResponses)
    {
        Response = ECR_Block;
    }
    AddEngineProfiles();
    // Without a configuration the built-in presets still stand.
    if (!GConfig)
    {
        return;
    }
    TArray<FString> ProfileLines;
    TArray<FString> ChannelLines;
    TArray<FString> EditProfileLines;
    GConfig->GetArray(CollisionProfileSection, TEXT("DefaultChannelResponses"), ChannelLines, GEngineIni);
    GConfig->GetArray(CollisionProfileSection, TEXT("Profiles"), ProfileLines, GEngineIni);
    GConfig->GetArray(CollisionProfileSection, TEXT("EditProfiles"), EditProfileLines, GEngineIni);
    LoadFromConfigLines(ProfileLines, ChannelLines, EditProfileLines);
}

// Adds to what is already there and clears nothing. A bad line is logged and skipped while the
// others are still read, and the result is false if at least one was bad.
bool UCollisionProfile::LoadFromConfigLines(const TArray<FString>& ProfileLines,
                                            const TArray<FString>& ChannelLines,
                                            const TArray<FString>& EditProfileLines)
{
    bool bAllGood = true;
    // Channels come first because preset lines start from DefaultResponses and may use the custom
    // channel names that these lines define.
    for (const FString& Line : ChannelLines)
    {
        FString Error;
        if (!ParseChannelLine(Line, Error))
        {
            UE_LOG(LogCollisionProfile, Warning, TEXT("Skipped collision channel entry %s: %s"), *Line,
                   *Error);
            bAllGood = false;
        }
    }
    for (const FString& Line : ProfileLines)
    {
        FString Error;
        if (!ParseProfileLine(Line, Error))
        {
            UE_LOG(LogCollisionProfile, Warning, TEXT("Skipped collision profile entry %s: %s"), *Line,
                   *Error);
            bAllGood = false;
        }
    }
    // Edits come last: they change presets of the engine's or the project's, named above.
    for (const FString& Line : EditProfileLines)
    {
        FString Error;
        if (!ParseEditProfileLine(Line, Error))
        {
            UE_LOG(LogCollisionProfile, Warning, TEXT("Skipped collision preset edit %s: %s"), *Line, *Error);
            bAllGood = false;
        }
    }
    return bAllGood;
}

// Reads an entry such as
// (Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Ignore,Name="Shot",bTraceType=True). Members
// change only after the whole line has been accepted. DefaultResponse may be missing and then
// means block.
bool UCollisionProfile::ParseChannelLine(const FString& Line, FString& OutError)
{
    TArray<TPair<FString, FString>> Pairs;
    if (!SplitEntry(Line, Pairs, OutError))
    {
        return false;
    }
    bool bHasChannel = false;
    ECollisionChannel Channel = ECC_WorldStatic;
    ECollisionResponse Response = ECR_Block;
    FString Name;
    bool bTraceType = false;
    for (const auto& Pair : Pairs)
    {
        if (Pair.Key.Equals(TEXT("Channel"), ESearchCase::IgnoreCase))
        {
            // An unreadable channel is not reported here; it leaves the flag false and ends in the
            // error after the loop.
            bHasChannel = ParseChannelEnumName(Pair.Value, Channel);
        }
        else if (Pair.Key.Equals(TEXT("DefaultResponse"), ESearchCase::IgnoreCase) &&
                 !ParseResponse(Pair.Value, Response))
        {
            // Reached only when the response could not be read; a good one has already been stored
            // by the condition itself.
            OutError = FString::Printf(TEXT("unknown response %s"), *Pair.Value);
            return false;
        }
        else if (Pair.Key.Equals(TEXT("Name"), ESearchCase::IgnoreCase))
        {
            Name = Pair.Value;
        }
        else if (Pair.Key.Equals(TEXT("bTraceType"), ESearchCase::IgnoreCase))
        {
            bTraceType = Pair.Value.Equals(TEXT("True"), ESearchCase::IgnoreCase);
        }
    }
    if (!bHasChannel || Name.IsEmpty())
    {
        OutError = TEXT("needs Channel=ECC_... and Name=");
        return false;
    }
    // From here on nothing can fail, so the channel's default, name, trace list and presets change
    // together.
    DefaultResponses[Channel] = Response;
    CustomChannelNames.Add(FName(*Name), Channel);
    // Removed first, so a repeated line neither lists the channel twice nor leaves it a trace
    // channel after bTraceType is dropped.
    CustomTraceChannels.Remove(Channel);
    if (bTraceType)
    {
        CustomTraceChannels.Add(Channel);
        // Kept in channel order, because ConvertToTraceChannel uses positions in this list and
        // they should not depend on the order of the lines.
        CustomTraceChannels.Sort();
    }
    // Presets made before this channel was known take its default.
    for (FCollisionResponseTemplate& Template : Profiles)
    {
        Template.ResponseToChannels.SetResponse(Channel, Response);
    }
    return true;
}

// Maps a trace type number to its channel: 0 is Visibility, 1 is Camera, and 2 onwards are the
// custom trace channels in order. Other numbers give ECC_MAX, which callers must check for.
ECollisionChannel UCollisionProfile::ConvertToTraceChannel(int32 TraceTypeIndex) const
{
    static constexpr ECollisionChannel EngineTraceChannels[] = {ECC_Visibility, ECC_Camera};
    constexpr int32 NumEngineTraceChannels = UE_ARRAY_COUNT(EngineTraceChannels);
    if (TraceTypeIndex >= 0 && TraceTypeIndex < NumEngineTraceChannels)
    {
        return EngineTraceChannels[TraceTypeIndex];
    }
    // Number 2 becomes custom index 0. A negative number stays negative and is caught by
    // IsValidIndex.
    const int32 CustomIndex = TraceTypeIndex - NumEngineTraceChannels;
    return CustomTraceChannels.IsValidIndex(CustomIndex) ? CustomTraceChannels[CustomIndex] : ECC_MAX;
}

// Builds a complete preset from one line and stores it only if every known key could be read. A
// preset of the same name, built-in ones included, is replaced as a whole and not merged.
bool UCollisionProfile::ParseProfileLine(const FString& Line, FString& OutError)
{
    TArray<TPair<FString, FString>> Pairs;
    if (!SplitEntry(Line, Pairs, OutError))
    {
        return false;
    }
    FCollisionResponseTemplate Template;
    // The channel defaults go in before the keys are read, because CustomResponses lists only the
    // channels that differ from them.
    for (int32 Channel = 0; Channel < NumCollisionResponseChannels; ++Channel)
    {
        Template.ResponseToChannels.SetResponse(static_cast<ECollisionChannel>(Channel),
                                                DefaultResponses[Channel]);
    }
    for (const auto& Pair : Pairs)
    {
        if (Pair.Key.Equals(TEXT("Name"), ESearchCase::IgnoreCase))
        {
            Template.Name = FName(*Pair.Value);
        }
        else if (Pair.Key.Equals(TEXT("CollisionEnabled"), ESearchCase::IgnoreCase))
        {
            if (!ParseCollisionEnabled(Pair.Value, Template.CollisionEnabled))
            {
                OutError = FString::Printf(TEXT("unknown CollisionEnabled %s"), *Pair.Value);
                return false;
            }
        }
        else if (Pair.Key.Equals(TEXT("ObjectTypeName"), ESearchCase::IgnoreCase))
        {
            Template.ObjectTypeName = FName(*Pair.Value);
            // The name is kept as written beside the channel it stands for. A custom channel has
            // to be registered by now, or the whole line is refused.
            if (!FindChannel(Template.ObjectTypeName, Template.ObjectType))
            {
                OutError = FString::Printf(TEXT("unknown object type %s"), *Pair.Value);
                return false;
            }
        }
        else if (Pair.Key.Equals(TEXT("HelpMessage"), ESearchCase::IgnoreCase))
        {
            Template.HelpMessage = Pair.Value;
        }
        else if (Pair.Key.Equals(TEXT("CustomResponses"), ESearchCase::IgnoreCase) &&
                 !ReadCustomResponses(Pair.Value, Template.ResponseToChannels, OutError))
        {
            // OutError has been filled by ReadCustomResponses, and the half-built preset is simply
            // dropped.
            return false;
        }
    }
    // Checked after the loop, since Name may stand anywhere in the line.
    if (Template.Name.IsNone())
    {
        OutError = TEXT("needs Name=");
        return false;
    }
    AddProfile(Template);
    return true;
}

// Lays listed responses over the ones already in InOut. For ((Channel="Pawn",Response=ECR_Ignore))
// only the Pawn channel changes. An empty list succeeds and changes nothing. When a channel is
// listed twice, the later entry wins.
bool UCollisionProfile::ReadCustomResponses(const FString& ListText, FCollisionResponseContainer& InOut,
                                            FString& OutError) const
{
    TArray<FString> Items;
    if (!SplitStructList(ListText, Items))
    {
        OutError = TEXT("bad CustomResponses list");
        return false;
    }
    // Read whole before anything is written, so that a bad entry leaves the responses as they were.
    FCollisionResponseContainer Read = InOut;
    for (const FString& Item : Items)
    {
        TArray<TPair<FString, FString>> ResponsePairs;
        if (!SplitStructText(Item, ResponsePairs))
        {
            OutError = FString::Printf(TEXT("bad response entry %s"), *Item);
            return false;
        }
        FName ChannelName;
        // An item without a Response key therefore blocks.
        ECollisionResponse Response = ECR_Block;
        for (const auto& ResponsePair : ResponsePairs)
        {
            if (ResponsePair.Key.Equals(TEXT("Channel"), ESearchCase::IgnoreCase))
            {
                ChannelName = FName(*ResponsePair.Value);
            }
            else if (ResponsePair.Key.Equals(TEXT("Response"), ESearchCase::IgnoreCase) &&
                     !ParseResponse(ResponsePair.Value, Response))
            {
                OutError = FString::Printf(TEXT("unknown response %s"), *ResponsePair.Value);
                return false;
            }
        }
        ECollisionChannel Channel = ECC_WorldStatic;
        // Looked up after all pairs of the item are read, so Channel and Response may come in
        // either order.
        if (!FindChannel(ChannelName, Channel))
        {
            OutError = FString::Printf(TEXT("unknown channel %s"), *ChannelName.ToString());
            return false;
        }
        Read.SetResponse(Channel, Response);
    }
    InOut = Read;
    return true;
}

// Changes the responses of a preset that already exists and creates none. Keys other than Name and
// CustomResponses are passed over, so an edit cannot change the object type or the enabled state.
bool UCollisionProfile::ParseEditProfileLine(const FString& Line, FString& OutError)
{
    TArray<TPair<FString, FString>> Pairs;
    if (!SplitEntry(Line, Pairs, OutError))
    {
        return false;
    }
    FName Name;
    // Points into Pairs, which must stay unchanged until the responses have been read.
    const FString* Responses = nullptr;
    for (const auto& Pair : Pairs)
    {
        if (Pair.Key.Equals(TEXT("Name"), ESearchCase::IgnoreCase))
        {
            Name = FName(*Pair.Value);
        }
        else if (Pair.Key.Equals(TEXT("CustomResponses"), ESearchCase::IgnoreCase))
        {
            Responses = &Pair.Value;
        }
    }
    const int32* Index = Name.IsNone() ? nullptr : ProfileIndex.Find(Name);
    if (!Index)
    {
        OutError = Name.IsNone() ? FString(TEXT("needs Name="))
                                 : FString::Printf(TEXT("no preset named %s"), *Name.ToString());
        return false;
    }
    // An edit without CustomResponses succeeds and does nothing. Otherwise the list goes on top of
    // the preset's present responses, not on top of the channel defaults, so several edits of one
    // preset add up.
    return !Responses || ReadCustomResponses(*Responses, Profiles[*Index].ResponseToChannels, OutError);
}

bool UCollisionProfile::GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const
{
    const FCollisionResponseTemplate* Found = FindProfile(ProfileName);
    if (!Found)
    {
        return false;
    }
    // Hands out a copy, which later reloads do not affect; on a miss OutTemplate is left alone.
    OutTemplate = *Found;
    return true;
}

// The pointer leads into the Profiles array, so it must not be kept across AddProfile or
// ReloadConfig, which can move or remove the element. It is null for an unknown name.
const FCollisionResponseTemplate* UCollisionProfile::FindProfile(FName ProfileName) const
{
    const int32* Index = ProfileIndex.Find(ProfileName);
    return Index ? &Profiles[*Index] : nullptr;
}

void UCollisionProfile::AddProfile(const FCollisionResponseTemplate& Template)
{
    if (const int32* Existing = ProfileIndex.Find(Template.Name))
    {
        // Overwriting in place keeps the position, so the index entry for this name remains right.
        Profiles[*Existing] = Template;
        return;
    }
    // Add returns the position of the new element, which is what ProfileIndex stores.
    ProfileIndex.Add(Template.Name, Profiles.Add(Template));
}

bool UCollisionProfile::FindChannel(FName ChannelName, ECollisionChannel& OutChannel) const
{
    // The project's names come first, so a custom channel that shares an engine channel's name
    // hides it. Engine names follow, and enum names come last.
    if (const ECollisionChannel* Custom = CustomChannelNames.Find(ChannelName))
    {
        OutChannel = *Custom;
        return true;
    }
    const FString Text = ChannelName.ToString();
    for (const FEngineChannelName& Entry : EngineChannelNames)
    {
        if (Text.Equals(Entry.Name, ESearchCase::IgnoreCase))
        {
            OutChannel = Entry.Channel;
            return true;
        }
    }
    // The prefix is added when missing, so GameTraceChannel2 and ECC_GameTraceChannel2 find the
    // same channel.
    return ParseChannelEnumName(Text.StartsWith(TEXT("ECC_")) ? Text : FString(TEXT("ECC_")) + Text,
                                OutChannel);
}

// The reverse of FindChannel, with the same preference for the project's names. A channel with
// neither a custom nor an engine name, such as an unused game channel, gives NAME_None.
FName UCollisionProfile::ReturnChannelNameFromContainerIndex(int32 ContainerIndex) const
{
    for (const auto& Pair : CustomChannelNames)
    {
        if (Pair.Value == ContainerIndex)
        {
            return Pair.Key;
        }
    }
    for (const FEngineChannelName& Entry : EngineChannelNames)
    {
        if (Entry.Channel == ContainerIndex)
        {
            return FName(Entry.Name);
        }
    }
    return NAME_None;
}

ECollisionResponse UCollisionProfile::GetDefaultResponse(ECollisionChannel Channel) const
{
    // The range test guards the array read; a channel beyond the table counts as ignored.
    return Channel < NumCollisionResponseChannels ? DefaultResponses[Channel] : ECR_Ignore;
}
