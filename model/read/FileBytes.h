// The whole content of a file in memory, in pages that can be handed back to
// the system piece by piece once the reader has passed them. This keeps the
// peak memory of a load near the size of the result instead of result + file.
#pragma once

#include <string>
#include <string_view>

class FileBytes {
  public:
    // Raises EInOutError("<reason>: <file>") when the file cannot be read.
    explicit FileBytes(const std::string& pFile);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view View() const { return {FData, FSize}; }

    // Frees the whole pages before pOffset; reading them afterwards is an error.
    void ReleaseBefore(std::size_t pOffset);

  private:
    void ReadRegularFile(int pFd, std::size_t pSize, const std::string& pFile);
    void ReadStream(int pFd, const std::string& pFile);

    char* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FMapped = 0; // bytes of the anonymous mapping, 0 when FStream holds the data
    std::string FStream;
};
