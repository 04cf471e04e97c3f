// Files the program reads (workspaces, grid text files, model files) are
// opened only when they are regular files: a named pipe, a device or a folder
// is refused at once, without the open waiting for a writer that never comes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class TReadFile {
public:
    enum class TOpenResult { Opened, Missing, NotRegular };

    TReadFile() = default;
    ~TReadFile();
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;

    // Opens the file at path (in the system's encoding of file names) to
    // read it. Missing: it does not exist or cannot be opened; NotRegular: it
    // is something other than a regular file (never opened for reading).
    TOpenResult Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    // The file's size when it was opened.
    int64_t Size() const { return size_; }
    // Reads up to n bytes at the current position: the bytes read, 0 at the
    // end, -1 on an error.
    int64_t Read(char* data, size_t n);
    // Back to the start; false on an error.
    bool Rewind();
    void Close();

private:
    int fd_ = -1;
    int64_t size_ = 0;
};

// The whole of a regular file, when it holds at most maxBytes bytes.
enum class TReadAllResult { Read, Missing, NotRegular, TooLarge, Failed };
TReadAllResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes);
