// Builds a landscape from the events of a JSON parser (object and array
// starts and ends, keys, scalar values) as landscape-dump prints it, without
// a document of the whole input. Every field and flag must be there, with
// its type, and nothing else; the first fault is reported in the order a
// reader of the whole document would check: the landscape's own members,
// then its arrays in landscape-dump's order, each element in turn, a
// record's own fields before its child arrays.
#pragma once

#include "model/uTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One scalar JSON value. text is valid only during the call it is passed to.
struct JsonScalar {
    enum Kind { Null, Boolean, Integer, Unsigned, Float, String, Structured };
    JsonScalar() = default;
    explicit JsonScalar(Kind pKind) : kind(pKind) {}

    Kind kind = Null; // Structured: an object or array where a scalar was expected
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedValue = 0;
    double number = 0.0;
    std::string_view text;
};

class RecordKind;

class LandscapeBuilder {
  public:
    LandscapeBuilder();
    ~LandscapeBuilder();
    LandscapeBuilder(const LandscapeBuilder&) = delete;
    LandscapeBuilder& operator=(const LandscapeBuilder&) = delete;

    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    void Key(std::string_view pKey);
    void Scalar(const JsonScalar& pValue);

    // After the last event: the landscape, or EJsonError naming the first fault.
    tyLandscape Take();

  private:
    struct Frame;

    Frame& Push();
    Frame& Top();
    void PushRecord(const RecordKind& pKind, void* pRecord, std::size_t pIndex);
    void StartElement();
    void ElementNotAnObject();
    void ValueForPendingSlot(const JsonScalar& pValue);
    void FinishRecord();
    std::optional<std::string> FirstFault(const Frame& pFrame) const;
    void SetSlotFault(Frame& pFrame, int pSlot, std::string pMessage, bool pKeepFirst);

    std::string RecordPath(int pDepth) const;
    std::string RecordWhere(int pDepth) const;
    std::string ArrayPath(int pOwnerDepth, int pSlot) const;
    int TreeLevel(int pDepth) const;

    tyLandscape FLandscape;
    std::vector<std::unique_ptr<Frame>> FStack; // frames are reused; FDepth are in use
    int FDepth = 0;
    int FSkip = 0;            // depth inside a value that is being skipped
    bool FRootSeen = false;
    std::optional<std::string> FFault;
};
