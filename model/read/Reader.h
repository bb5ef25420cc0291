// model/read/: reading landscape files into the record types; may use the
// model's top folder and the standard library (and POSIX) only.
//
// The landscape reader over bytes in memory, with a hook that lets the owner
// of the bytes hand back memory the scan has passed, and an observer that
// learns where each record stood in the bytes.
#pragma once

#include "model/read/ElementKind.h"
#include "model/read/TagScanner.h"
#include "model/uTypes.h"

#include <functional>
#include <string>
#include <string_view>

// Called with an offset: no byte before it will be read again.
using tyReleaseHook = std::function<void(std::size_t)>;

// Where a tag stood in the bytes handed to the reader: [start, end) runs from
// its "<" to just after its ">".
struct tyTagPlace {
    std::size_t start = 0;
    std::size_t end = 0;
};

// Where a record came from. memoText is set only for a service whose next tag
// was a MEMO: the memo's tag and the text the reader took as the memo.
struct tyRecordPlace {
    tyTagPlace tag;
    bool hasMemo = false;
    tyTagPlace memoTag;
    std::size_t memoTextStart = 0;
    std::size_t memoTextEnd = 0;
};

// Told of every tag, in file order. Offsets are those of the bytes handed to
// the reader, even where the reader scans a copy without carriage returns.
class tyReadObserver {
  public:
    virtual ~tyReadObserver() = default;
    // A record was just appended to its array in pLandscape (for the
    // LANDSCAPE element: the header fields were just set). The observer may
    // take the record out again.
    virtual void Recorded(tyElementKind pKind, const tyRecordPlace& pPlace, const tyTag& pTag,
                          tyLandscape& pLandscape) = 0;
    // Any other tag: containers, closing tags, comments, unknown elements.
    virtual void Skipped(const tyTag& pTag, const tyTagPlace& pPlace) = 0;
    // False when the observer takes every record out, so that the reader
    // reserves no room for them.
    virtual bool KeepsRecords() const { return true; }
    // False when the observer needs only the places: records are then
    // appended without their attributes decoded.
    virtual bool DecodesRecords() const { return true; }
};

// True when the reader scans pBytes without any carriage return (it holds a
// carriage return that ends no line), so offsets of a scan are mapped back.
bool ReaderDropsCarriageReturns(std::string_view pBytes);

// pName stands for the file in messages; pAvailableMemory is what the records
// may take (see AvailableMemory() in model/SystemMemory.h). Raises as
// LoadLandscape does.
tyLandscape ReadLandscapeBytes(std::string_view pBytes, const std::string& pName, std::size_t pAvailableMemory,
                               const tyReleaseHook& pRelease, tyReadObserver* pObserver = nullptr);
