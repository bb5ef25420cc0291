#include "tools/LandscapeBuilder.h"

#include "model/read/WorkspaceTreeReader.h"
#include "tools/LandscapeFromJson.h"
#include "tools/RecordKind.h"

#include <algorithm>

namespace {

constexpr int kPendingNone = -1;
constexpr int kPendingUnknown = -2;

} // namespace

// A record being filled, or an array of child records being read (its owner
// is the frame below it).
struct LandscapeBuilder::Frame {
    bool isArray = false;
    const RecordKind* kind = nullptr; // the record's kind; for an array, its owner's
    void* record = nullptr;           // the record; for an array, its owner
    int slot = kPendingNone;          // the slot whose value comes next; for an array, the owner's slot
    std::size_t index = 0;            // place in the parent array; for an array, elements so far
    int expected = 0;                 // place in landscape-dump's order of the key likely next
    std::vector<std::uint8_t> seen;   // per slot
    std::vector<std::pair<int, std::string>> faults;
    std::optional<std::string> unknown; // the first unknown key in key order
};

LandscapeBuilder::LandscapeBuilder() = default;
LandscapeBuilder::~LandscapeBuilder() = default;

LandscapeBuilder::Frame& LandscapeBuilder::Push()
{
    if (static_cast<std::size_t>(FDepth) == FStack.size())
        FStack.push_back(std::make_unique<Frame>());
    Frame& lFrame = *FStack[static_cast<std::size_t>(FDepth++)];
    lFrame.isArray = false;
    lFrame.slot = kPendingNone;
    lFrame.index = 0;
    lFrame.expected = 0;
    lFrame.seen.clear();
    lFrame.faults.clear();
    lFrame.unknown.reset();
    return lFrame;
}

LandscapeBuilder::Frame& LandscapeBuilder::Top()
{
    return *FStack[static_cast<std::size_t>(FDepth - 1)];
}

void LandscapeBuilder::PushRecord(const RecordKind& pKind, void* pRecord, std::size_t pIndex)
{
    Frame& lFrame = Push();
    lFrame.kind = &pKind;
    lFrame.record = pRecord;
    lFrame.index = pIndex;
    lFrame.seen.assign(pKind.Slots().size(), 0);
}

void LandscapeBuilder::StartObject()
{
    if (FSkip > 0) {
        ++FSkip;
        return;
    }
    if (FDepth == 0) {
        FRootSeen = true;
        PushRecord(KindOf<tyLandscape>(), &FLandscape, 0);
        return;
    }
    if (Top().isArray) {
        StartElement();
        return;
    }
    ValueForPendingSlot(JsonScalar{JsonScalar::Structured});
    FSkip = 1;
}

void LandscapeBuilder::StartArray()
{
    if (FSkip > 0) {
        ++FSkip;
        return;
    }
    if (FDepth == 0) {
        FRootSeen = true;
        FFault = "landscape: not an object";
        FSkip = 1;
        return;
    }
    Frame& lTop = Top();
    if (lTop.isArray) {
        ElementNotAnObject();
        FSkip = 1;
        return;
    }
    const int lSlot = lTop.slot;
    if (lSlot < 0 || lTop.kind->Slots()[static_cast<std::size_t>(lSlot)].type != RecordKind::SlotType::Array) {
        ValueForPendingSlot(JsonScalar{JsonScalar::Structured});
        FSkip = 1;
        return;
    }
    lTop.slot = kPendingNone;
    // Folders deeper than the reader takes are refused before their children
    // are looked at; their children are not kept.
    if (lTop.kind->IsTree() && TreeLevel(FDepth - 1) > static_cast<int>(WorkspaceTreeReader::kMaxFolderDepth) + 1) {
        FSkip = 1;
        return;
    }
    Frame& lArray = Push();
    lArray.isArray = true;
    lArray.kind = lTop.kind;
    lArray.record = lTop.record;
    lArray.slot = lSlot;
}

void LandscapeBuilder::EndObject()
{
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    FinishRecord();
}

void LandscapeBuilder::EndArray()
{
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    --FDepth;
}

void LandscapeBuilder::Key(std::string_view pKey)
{
    if (FSkip > 0)
        return;
    Frame& lTop = Top();
    const int lSlot = lTop.kind->Find(pKey, lTop.expected);
    if (lSlot < 0) {
        if (!lTop.unknown || pKey < *lTop.unknown)
            lTop.unknown = std::string(pKey);
        lTop.slot = kPendingUnknown;
        return;
    }
    // A repeated key: its last value counts.
    if (lTop.seen[static_cast<std::size_t>(lSlot)] != 0) {
        std::erase_if(lTop.faults, [&](const auto& pFault) { return pFault.first == lSlot; });
        const RecordKind::Slot& lInfo = lTop.kind->Slots()[static_cast<std::size_t>(lSlot)];
        if (lInfo.type == RecordKind::SlotType::Array)
            lTop.kind->ClearArray(lTop.record, lInfo.member);
    }
    lTop.seen[static_cast<std::size_t>(lSlot)] = 1;
    lTop.slot = lSlot;
}

void LandscapeBuilder::Scalar(const JsonScalar& pValue)
{
    if (FSkip > 0)
        return;
    if (FDepth == 0) {
        FRootSeen = true;
        FFault = "landscape: not an object";
        return;
    }
    if (Top().isArray)
        ElementNotAnObject();
    else
        ValueForPendingSlot(pValue);
}

void LandscapeBuilder::StartElement()
{
    Frame& lArray = Top();
    const RecordKind* lKind = nullptr;
    void* lElement =
        lArray.kind->Append(lArray.record, lArray.kind->Slots()[static_cast<std::size_t>(lArray.slot)].member, lKind);
    PushRecord(*lKind, lElement, lArray.index++);
}

void LandscapeBuilder::ElementNotAnObject()
{
    Frame& lArray = Top();
    const std::size_t lIndex = lArray.index++;
    SetSlotFault(*FStack[static_cast<std::size_t>(FDepth - 2)], lArray.slot,
                 ArrayPath(FDepth - 2, lArray.slot) + "[" + std::to_string(lIndex) + "]: not an object", true);
}

void LandscapeBuilder::ValueForPendingSlot(const JsonScalar& pValue)
{
    Frame& lTop = Top();
    const int lSlot = lTop.slot;
    lTop.slot = kPendingNone;
    if (lSlot < 0)
        return; // the value of an unknown key
    const RecordKind::Slot& lInfo = lTop.kind->Slots()[static_cast<std::size_t>(lSlot)];
    const char* lFault = nullptr;
    switch (lInfo.type) {
    case RecordKind::SlotType::Value:
        lFault = lTop.kind->Store(lTop.record, lInfo.member, pValue);
        break;
    case RecordKind::SlotType::Flag:
        lFault = lTop.kind->StoreFlag(lTop.record, lInfo.member, pValue);
        break;
    case RecordKind::SlotType::Array:
        SetSlotFault(lTop, lSlot, ArrayPath(FDepth - 1, lSlot) + ": not an array", false);
        return;
    }
    if (lFault != nullptr)
        SetSlotFault(lTop, lSlot, RecordWhere(FDepth - 1) + "." + lInfo.key + ": " + lFault, false);
}

void LandscapeBuilder::FinishRecord()
{
    std::optional<std::string> lFault = FirstFault(*FStack[static_cast<std::size_t>(FDepth - 1)]);
    --FDepth;
    if (FDepth == 0) {
        FFault = std::move(lFault);
        return;
    }
    if (lFault)
        SetSlotFault(*FStack[static_cast<std::size_t>(FDepth - 2)], Top().slot, std::move(*lFault), true);
}

// The first fault of a finished record: an unknown key, then each field and
// flag in turn (missing or of the wrong type), then a folder's depth, then
// each child array (missing, not an array, or its first faulty element).
std::optional<std::string> LandscapeBuilder::FirstFault(const Frame& pFrame) const
{
    const int lDepth = FDepth - 1;
    if (pFrame.unknown)
        return "Unknown field \"" + *pFrame.unknown + "\" in " + RecordWhere(lDepth);
    const auto lFaultOf = [&](int pSlot) -> const std::string* {
        for (const auto& lFault : pFrame.faults)
            if (lFault.first == pSlot)
                return &lFault.second;
        return nullptr;
    };
    bool lDepthChecked = false;
    const std::vector<RecordKind::Slot>& lSlots = pFrame.kind->Slots();
    for (std::size_t i = 0; i < lSlots.size(); ++i) {
        const bool lArray = lSlots[i].type == RecordKind::SlotType::Array;
        if (lArray && !lDepthChecked) {
            lDepthChecked = true;
            if (pFrame.kind->IsTree() && TreeLevel(lDepth) > static_cast<int>(WorkspaceTreeReader::kMaxFolderDepth) + 1)
                return RecordWhere(lDepth) + ": folders nested too deep";
        }
        if (pFrame.seen[i] == 0)
            return (lArray ? RecordPath(lDepth) : RecordWhere(lDepth)) + ": missing \"" + lSlots[i].key + "\"";
        if (const std::string* lFault = lFaultOf(static_cast<int>(i)))
            return *lFault;
    }
    return std::nullopt;
}

void LandscapeBuilder::SetSlotFault(Frame& pFrame, int pSlot, std::string pMessage, bool pKeepFirst)
{
    for (auto& lFault : pFrame.faults)
        if (lFault.first == pSlot) {
            if (!pKeepFirst)
                lFault.second = std::move(pMessage);
            return;
        }
    pFrame.faults.emplace_back(pSlot, std::move(pMessage));
}

// "Workspaces[0].Node[2]" for the record frame at pDepth; "" for the landscape.
std::string LandscapeBuilder::RecordPath(int pDepth) const
{
    if (pDepth == 0)
        return {};
    const Frame& lArray = *FStack[static_cast<std::size_t>(pDepth - 1)];
    return ArrayPath(pDepth - 2, lArray.slot) + "[" + std::to_string(FStack[static_cast<std::size_t>(pDepth)]->index) +
           "]";
}

// The landscape names itself in its own faults.
std::string LandscapeBuilder::RecordWhere(int pDepth) const
{
    return pDepth == 0 ? std::string("landscape") : RecordPath(pDepth);
}

std::string LandscapeBuilder::ArrayPath(int pOwnerDepth, int pSlot) const
{
    const std::string& lName =
        FStack[static_cast<std::size_t>(pOwnerDepth)]->kind->Slots()[static_cast<std::size_t>(pSlot)].key;
    const std::string lOwner = RecordPath(pOwnerDepth);
    return lOwner.empty() ? lName : lOwner + "." + lName;
}

// The number of arrays around the record at pDepth: 1 for a workspace.
int LandscapeBuilder::TreeLevel(int pDepth) const
{
    return pDepth / 2;
}

tyLandscape LandscapeBuilder::Take()
{
    if (FFault)
        throw EJsonError(*FFault);
    return std::move(FLandscape);
}
