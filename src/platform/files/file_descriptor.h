#pragma once

// An open file descriptor that closes itself, so that no path out of a function leaves one
// open or closes one twice.

namespace tesu {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    // Closes it now; false when the close reports an error, which for a file just written
    // means its data may not have reached it.
    bool Close();

private:
    int m_fd = -1;
};

} // namespace tesu
