// The bytes of the JSON that landscape-write reads, handed out in chunks so
// that a large file never sits in memory whole, and readable again from the
// start. A regular file is read from its descriptor; standard input and
// special files (pipes, FIFOs) are read whole first, as they cannot be read
// twice.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

class JsonInput {
  public:
    // pName "-" is standard input. Raises EInOutError("<reason>: <file>") when
    // the file cannot be opened or read.
    explicit JsonInput(const std::string& pName);
    // The bytes of pText, which must outlive this object.
    explicit JsonInput(std::string_view pText);
    ~JsonInput();
    JsonInput(const JsonInput&) = delete;
    JsonInput& operator=(const JsonInput&) = delete;

    // The next chunk, or an empty view at the end of the input.
    std::string_view Next();
    // The next Next() starts again at the first byte.
    void Rewind();

  private:
    void KeepWhole(std::string pText);

    std::string FName;
    int FFd = -1;
    long long FStart = 0;  // offset of the first byte in FFd
    std::string FBuffer;   // the chunk read from FFd
    std::string FWhole;    // standard input or a special file, read whole
    bool FInMemory = false; // the whole input is FAll
    std::string_view FAll;
    bool FDelivered = false; // FAll was handed out
};

// An input iterator over a JsonInput, for parsers that read byte by byte.
class JsonInputIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    JsonInputIterator() = default;
    explicit JsonInputIterator(JsonInput& pInput) : FInput(&pInput) { Fill(); }

    reference operator*() const { return *FAt; }
    JsonInputIterator& operator++()
    {
        if (++FAt == FEnd)
            Fill();
        return *this;
    }
    JsonInputIterator operator++(int)
    {
        JsonInputIterator lOld = *this;
        ++*this;
        return lOld;
    }
    // Only "at the end or not" is compared.
    bool operator==(const JsonInputIterator& pOther) const { return AtEnd() == pOther.AtEnd(); }

  private:
    bool AtEnd() const { return FAt == FEnd; }
    void Fill()
    {
        const std::string_view lChunk = FInput->Next();
        FAt = lChunk.data();
        FEnd = FAt + lChunk.size();
    }

    JsonInput* FInput = nullptr;
    const char* FAt = nullptr;
    const char* FEnd = nullptr;
};
